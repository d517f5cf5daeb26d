#pragma once

#include "TarvelockKit/Json/JsonFields.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvelock {

// One JSON object of a parsed document and where it stands in that document. A record reads
// it with `fields`, naming the keys it knows. Valid only while its document lives.
class JsonObject {
public:
    JsonObject(simdjson::dom::object object, const JsonPath& path)
        : m_object(object)
        , m_path(&path)
    {
    }

    const JsonPath& path() const { return *m_path; }

    template<std::size_t N> JsonFields<N> fields(const JsonKeys<N>& keys) const
    {
        return JsonFields<N>(m_object, keys, *m_path);
    }

    static const char* typeName(simdjson::dom::element_type type) { return JsonFieldErrors::typeName(type); }

private:
    simdjson::dom::object m_object;
    const JsonPath* m_path;
};

inline std::string toString(std::string_view text)
{
    return std::string(text);
}

inline std::optional<std::string> toString(std::optional<std::string_view> text)
{
    return text ? std::optional<std::string>(std::in_place, *text) : std::nullopt;
}

} // namespace tarvelock
