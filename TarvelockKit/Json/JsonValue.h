#pragma once

#include "TarvelockKit/Core/DecodingError.h"
#include "TarvelockKit/Json/JsonPath.h"

#include <simdjson.h>

#include <optional>
#include <string>
#include <string_view>

namespace tarvelock {

class JsonArray;

[[noreturn]] void throwDecodingError(DecodingError::Kind kind, const JsonPath& path,
                                     QString debugDescription);

// One JSON object of a parsed document, read under the record rules: a required field that is
// missing, null or of another JSON type fails; an optional field that is missing or null is
// absent; keys the reader does not ask for are ignored. Valid only while its document lives.
class JsonObject {
public:
    JsonObject(simdjson::dom::object object, const JsonPath& path)
        : m_object(object)
        , m_next(object.begin())
        , m_path(&path)
    {
    }

    const JsonPath& path() const { return *m_path; }

    std::string_view requiredString(std::string_view key) const { return required<std::string_view>(key); }
    std::optional<std::string_view> optionalString(std::string_view key) const
    {
        return optional<std::string_view>(key);
    }
    bool requiredBool(std::string_view key) const { return required<bool>(key); }
    std::optional<bool> optionalBool(std::string_view key) const { return optional<bool>(key); }
    double requiredDouble(std::string_view key) const { return required<double>(key); }
    std::optional<double> optionalDouble(std::string_view key) const { return optional<double>(key); }
    std::int64_t requiredInt64(std::string_view key) const { return required<std::int64_t>(key); }

    simdjson::dom::object requiredObject(std::string_view key) const
    {
        return required<simdjson::dom::object>(key);
    }
    std::optional<simdjson::dom::object> optionalObject(std::string_view key) const
    {
        return optional<simdjson::dom::object>(key);
    }
    simdjson::dom::array requiredArray(std::string_view key) const
    {
        return required<simdjson::dom::array>(key);
    }
    std::optional<simdjson::dom::array> optionalArray(std::string_view key) const
    {
        return optional<simdjson::dom::array>(key);
    }

    static const char* typeName(simdjson::dom::element_type type);

private:
    // Finds the field named `key`. Records ask for their keys in the order their writers put
    // them, so the search starts after the field found last and usually matches at once; it
    // wraps round to the first field, so it finds the same field as a search from the start
    // unless the object repeats a key.
    bool find(std::string_view key, simdjson::dom::element& value) const
    {
        const auto end = m_object.end();
        for (auto field = m_next; field != end; ++field) {
            if (field.key_equals(key)) {
                value = field.value();
                m_next = ++field;
                return true;
            }
        }
        for (auto field = m_object.begin(); field != m_next; ++field) {
            if (field.key_equals(key)) {
                value = field.value();
                m_next = ++field;
                return true;
            }
        }
        return false;
    }

    template<typename T> static constexpr const char* expectedName()
    {
        if constexpr (std::is_same_v<T, std::string_view>)
            return "a string";
        else if constexpr (std::is_same_v<T, bool>)
            return "a boolean";
        else if constexpr (std::is_same_v<T, simdjson::dom::object>)
            return "an object";
        else if constexpr (std::is_same_v<T, simdjson::dom::array>)
            return "an array";
        else
            return "a number";
    }

    template<typename T> T required(std::string_view key) const
    {
        simdjson::dom::element value;
        if (!find(key, value)) {
            throwDecodingError(DecodingError::Kind::keyNotFound, *m_path,
                               QStringLiteral("No value associated with key \"%1\".")
                                   .arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
        }
        if (value.is_null())
            throwDecodingError(DecodingError::Kind::valueNotFound, m_path->child(key),
                               QStringLiteral("Expected %1 value but found null instead.")
                                   .arg(QLatin1String(expectedName<T>())));
        return as<T>(value, key);
    }

    template<typename T> std::optional<T> optional(std::string_view key) const
    {
        simdjson::dom::element value;
        if (!find(key, value) || value.is_null())
            return std::nullopt;
        return as<T>(value, key);
    }

    template<typename T> T as(simdjson::dom::element value, std::string_view key) const
    {
        T result;
        if (value.get(result) != simdjson::SUCCESS)
            throwDecodingError(
                DecodingError::Kind::typeMismatch, m_path->child(key),
                QStringLiteral("Expected to decode %1 but found %2 instead.")
                    .arg(QLatin1String(expectedName<T>()), QLatin1String(typeName(value.type()))));
        return result;
    }

    simdjson::dom::object m_object;
    mutable simdjson::dom::object::iterator m_next;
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
