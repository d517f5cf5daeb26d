#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelock {

// Writes compact JSON. Keys and strings are UTF-8 and escaped as JSON requires; the caller
// gives a well-formed sequence of calls (a key before each value inside an object).
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();

    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(double number);
    JsonWriter& value(std::int64_t number);
    JsonWriter& null();

    // A member whose value is left out entirely when absent.
    template<typename T> JsonWriter& optionalMember(std::string_view name, const std::optional<T>& maybe)
    {
        if (maybe)
            key(name).value(*maybe);
        return *this;
    }

    // Room for `bytes` of output, for a writer that knows roughly how much it will write.
    void reserve(std::size_t bytes) { m_out.reserve(bytes); }

    const std::string& text() const { return m_out; }
    QByteArray bytes() const { return QByteArray(m_out.data(), qsizetype(m_out.size())); }

private:
    void separate();

    std::string m_out;
    bool m_needsComma = false;
};

} // namespace tarvelock
