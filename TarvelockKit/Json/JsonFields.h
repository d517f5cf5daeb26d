#pragma once

#include "TarvelockKit/Core/DecodingError.h"
#include "TarvelockKit/Json/JsonKeys.h"
#include "TarvelockKit/Json/JsonPath.h"

#include <simdjson.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvelock {

[[noreturn]] void throwDecodingError(DecodingError::Kind kind, const JsonPath& path,
                                     QString debugDescription);

// The raising side of the record rules, kept out of line so that the reading side stays small.
struct JsonFieldErrors {
    [[noreturn]] static void missing(const JsonPath& path, std::string_view key);
    [[noreturn]] static void null(const JsonPath& at, const char* expected);
    [[noreturn]] static void mismatch(const JsonPath& at, const char* expected, simdjson::dom::element found);
    [[noreturn]] static void notAnInteger(const JsonPath& at, simdjson::dom::element found);
    static const char* typeName(simdjson::dom::element_type type);
};

// The fields of one JSON object that a record reads, gathered in a single pass over the
// object's members. The record then asks for each field by its key's index, under the record
// rules: a required field that is missing, null or of another JSON type fails; an optional
// field that is missing or null is absent. Keys that the record does not know are skipped.
// When a key appears more than once, the last one wins. Valid only while its document lives.
template<std::size_t N> class JsonFields {
public:
    JsonFields(simdjson::dom::object object, const JsonKeys<N>& keys, const JsonPath& path)
        : m_keys(&keys)
        , m_path(&path)
    {
        for (const auto field : object) {
            const int index = keys.find(field.key);
            if (index >= 0) {
                m_values[std::size_t(index)] = field.value;
                m_present |= std::uint32_t(1) << index;
            }
        }
    }

    JsonFields(const JsonFields&) = delete;
    JsonFields& operator=(const JsonFields&) = delete;

    const JsonPath& path() const { return *m_path; }
    template<typename Key> JsonPath child(Key key) const
    {
        return m_path->child(m_keys->name(std::size_t(key)));
    }

    template<typename Key> std::string_view requiredString(Key key) const
    {
        return required<std::string_view>(key, "a string");
    }
    template<typename Key> std::optional<std::string_view> optionalString(Key key) const
    {
        return optional<std::string_view>(key, "a string");
    }
    template<typename Key> bool requiredBool(Key key) const { return required<bool>(key, "a boolean"); }
    template<typename Key> simdjson::dom::object requiredObject(Key key) const
    {
        return required<simdjson::dom::object>(key, "an object");
    }
    template<typename Key> std::optional<simdjson::dom::object> optionalObject(Key key) const
    {
        return optional<simdjson::dom::object>(key, "an object");
    }
    template<typename Key> simdjson::dom::array requiredArray(Key key) const
    {
        return required<simdjson::dom::array>(key, "an array");
    }
    template<typename Key> std::optional<simdjson::dom::array> optionalArray(Key key) const
    {
        return optional<simdjson::dom::array>(key, "an array");
    }

    // A whole number. A number written with a fraction part or an exponent counts when its value
    // is whole and fits (5.0 reads as 5); one with a fraction (5.5) or out of range fails.
    template<typename Key> std::int64_t requiredInteger(Key key) const
    {
        const auto index = std::size_t(key);
        if (!present(index))
            fail(index, "a number");
        const auto value = m_values[index];
        std::int64_t whole = 0;
        if (value.get(whole) == simdjson::SUCCESS)
            return whole;
        double number = 0;
        if (value.get(number) != simdjson::SUCCESS)
            fail(index, "a number");
        // The range check excludes 2^63 itself, which the conversion could not hold.
        if (number >= -9223372036854775808.0 && number < 9223372036854775808.0 &&
            number == double(std::int64_t(number)))
            return std::int64_t(number);
        JsonFieldErrors::notAnInteger(child(key), value);
    }

private:
    bool present(std::size_t index) const { return m_present >> index & 1; }

    // The value is read first; only a failed read looks for the reason.
    template<typename T, typename Key> T required(Key key, const char* expected) const
    {
        const auto index = std::size_t(key);
        T result;
        if (present(index) && m_values[index].get(result) == simdjson::SUCCESS)
            return result;
        fail(index, expected);
    }

    template<typename T, typename Key> std::optional<T> optional(Key key, const char* expected) const
    {
        const auto index = std::size_t(key);
        if (!present(index))
            return std::nullopt;
        T result;
        if (m_values[index].get(result) == simdjson::SUCCESS)
            return result;
        if (m_values[index].is_null())
            return std::nullopt;
        fail(index, expected);
    }

    // A required field that is missing, null or of another type; an optional one of another type.
    [[noreturn]] void fail(std::size_t index, const char* expected) const
    {
        if (!present(index))
            JsonFieldErrors::missing(*m_path, m_keys->name(index));
        JsonFieldErrors::mismatch(m_path->child(m_keys->name(index)), expected, m_values[index]);
    }

    const JsonKeys<N>* m_keys;
    const JsonPath* m_path;
    std::array<simdjson::dom::element, N> m_values{};
    std::uint32_t m_present = 0;
};

} // namespace tarvelock
