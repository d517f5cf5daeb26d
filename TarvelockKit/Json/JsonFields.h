#pragma once

#include "TarvelockCore/DecodingError.h"
#include "TarvelockCore/ResidentMemory.h"
#include "TarvelockKit/Json/JsonValue.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

namespace tarvelock {

[[noreturn]] void throwDecodingError(DecodingError::Kind kind, const JsonPath& path,
                                     QString debugDescription);

// The raising side of the record rules, kept out of line so that the reading side stays small.
struct JsonFieldErrors {
    [[noreturn]] static void missing(const JsonPath& path, std::string_view key);
    [[noreturn]] static void null(const JsonPath& at, const char* expected);
    // A value of another JSON type than `expected` (null counts as missing a value).
    [[noreturn]] static void mismatch(const JsonPath& at, const char* expected,
                                      json::ondemand::json_type found);
    [[noreturn]] static void notAnInteger(const JsonPath& at, double number);
};

namespace json {
// The nested reader of a record that has no nested values.
struct NoNested {
    bool operator()(std::size_t, JsonValue) const { return false; }
};

// A record decoded where it is constructed: what `decode` returns initializes it directly.
template<typename Record> struct Decoded {
    const JsonObject& object;
    operator Record() const { return Record::decode(object); }
};
} // namespace json

// The fields of one JSON object that a record reads, gathered in a single pass over the
// object's members. A key is found by its length and bytes in the record's key table; a key
// the record does not know is walked and checked, then forgotten. The record then asks for
// each field by its key's index, under the record rules: a required field that is missing,
// null or of another JSON type fails; an optional field that is missing or null is absent.
// When a key appears more than once, the last one wins. Valid only while its document lives.
//
// A nested record or list is read during the pass by the record's `nested` reader; a decoding
// error inside it is held and raised when the record checks that key, so that the record's
// own order of checks decides which error a text with several faults reports.
template<std::size_t N> class JsonFields {
public:
    template<typename Nested>
    JsonFields(json::ondemand::object& object, const JsonKeys<N>& keys, const JsonPlace& place,
               Nested& nested)
        : m_keys(&keys)
        , m_place(place)
    {
        std::size_t expected = 0;
        for (auto member : object) {
            // Read in place: copying the member out of its result costs a stall per member.
            json::check(member.error());
            json::ondemand::field& field = member.value_unsafe();
            json::ondemand::value& value = field.value();
            const std::string_view token = value.raw_json_token();
            const int index = json::findKey(field, token.data(), keys, expected);
            if (index < 0) {
                json::checkValue(value, place.depth + 1);
                continue;
            }
            expected = std::size_t(index) + 1;
            m_present |= std::uint32_t(1) << index;
            if (!readNested(nested, std::size_t(index), value))
                json::readScalar(value, token, m_scalars[std::size_t(index)], place.depth + 1);
        }
    }

    JsonFields(const JsonFields&) = delete;
    JsonFields& operator=(const JsonFields&) = delete;

    template<typename Key> JsonPath child(Key key) const
    {
        return m_place.path->child(m_keys->name(std::size_t(key)));
    }

    template<typename Key> std::string_view requiredString(Key key) const
    {
        const auto index = std::size_t(key);
        if (!has(index, json::ondemand::json_type::string))
            fail(index, "a string");
        return m_scalars[index].string();
    }
    template<typename Key> std::optional<std::string_view> optionalString(Key key) const
    {
        const auto index = std::size_t(key);
        if (optionalAbsent(index, json::ondemand::json_type::string, "a string"))
            return std::nullopt;
        return m_scalars[index].string();
    }
    // The same, as texts kept where the place of the object says.
    template<typename Key> Text requiredText(Key key) const { return m_place.text(requiredString(key)); }
    // A text read from this object (and checked by the record), kept the same way.
    Text text(std::string_view bytes) const { return m_place.text(bytes); }
    template<typename Key> std::optional<Text> optionalText(Key key) const
    {
        const auto text = optionalString(key);
        return text ? std::optional<Text>(m_place.text(*text)) : std::nullopt;
    }

    template<typename Key> bool requiredBool(Key key) const
    {
        const auto index = std::size_t(key);
        if (!has(index, json::ondemand::json_type::boolean))
            fail(index, "a boolean");
        return m_scalars[index].boolean;
    }

    // A whole number. A number written with a fraction part or an exponent counts when its value
    // is whole and fits (5.0 reads as 5); one with a fraction (5.5) or out of range fails.
    template<typename Key> std::int64_t requiredInteger(Key key) const
    {
        const auto index = std::size_t(key);
        if (!has(index, json::ondemand::json_type::number))
            fail(index, "a number");
        const auto& number = m_scalars[index];
        if (number.isInteger)
            return number.integer;
        // The range check excludes 2^63 itself, which the conversion could not hold.
        if (number.real >= -9223372036854775808.0 && number.real < 9223372036854775808.0 &&
            number.real == double(std::int64_t(number.real)))
            return std::int64_t(number.real);
        JsonFieldErrors::notAnInteger(child(key), number.real);
    }

    // Raises what went wrong reading the nested value of `key`, or that a required one is missing.
    template<typename Key> void checkNested(Key key, bool required) const
    {
        const auto index = std::size_t(key);
        if (m_failures && (*m_failures)[index])
            std::rethrow_exception((*m_failures)[index]);
        if (required && !present(index))
            JsonFieldErrors::missing(*m_place.path, m_keys->name(index));
    }

private:
    bool present(std::size_t index) const { return m_present >> index & 1; }
    bool has(std::size_t index, json::ondemand::json_type type) const
    {
        return present(index) && m_scalars[index].type == type;
    }
    bool optionalAbsent(std::size_t index, json::ondemand::json_type type, const char* expected) const
    {
        if (has(index, type))
            return false;
        if (!present(index) || m_scalars[index].type == json::ondemand::json_type::null)
            return true;
        fail(index, expected);
    }

    template<typename Nested> bool readNested(Nested& nested, std::size_t index, json::ondemand::value& value)
    {
        if constexpr (std::is_same_v<std::remove_cvref_t<Nested>, json::NoNested>) {
            return false;
        } else {
            const JsonPath at = m_place.path->child(m_keys->name(index));
            try {
                if (!nested(index, JsonValue(value, m_place.child(at))))
                    return false;
                if (m_failures)
                    (*m_failures)[index] = nullptr;
            } catch (const json::InvalidJson&) {
                throw;
            } catch (const DecodingError&) {
                // The rest of the value is stepped over unread.
                *m_place.leftUnchecked = true;
                if (!m_failures)
                    m_failures = std::make_unique<std::array<std::exception_ptr, N>>();
                (*m_failures)[index] = std::current_exception();
            }
            return true;
        }
    }

    // A required field that is missing, null or of another type; an optional one of another type.
    [[noreturn]] void fail(std::size_t index, const char* expected) const
    {
        if (!present(index))
            JsonFieldErrors::missing(*m_place.path, m_keys->name(index));
        const JsonPath at = m_place.path->child(m_keys->name(index));
        if (m_scalars[index].type == json::ondemand::json_type::null)
            JsonFieldErrors::null(at, expected);
        JsonFieldErrors::mismatch(at, expected, m_scalars[index].type);
    }

    const JsonKeys<N>* m_keys;
    JsonPlace m_place;
    // Only the scalars of present keys are ever read; the others are left unset.
    std::array<json::Scalar, N> m_scalars;
    std::uint32_t m_present = 0;
    std::unique_ptr<std::array<std::exception_ptr, N>> m_failures;
};

template<std::size_t N> JsonFields<N> JsonObject::fields(const JsonKeys<N>& keys) const
{
    json::NoNested none;
    return JsonFields<N>(m_object, keys, m_place, none);
}

template<std::size_t N, typename Nested>
JsonFields<N> JsonObject::fields(const JsonKeys<N>& keys, Nested&& nested) const
{
    return JsonFields<N>(m_object, keys, m_place, nested);
}

template<typename Record> std::optional<Record> JsonValue::optionalRecord()
{
    if (expect(json::ondemand::json_type::object, "an object", true))
        return std::nullopt;
    return Record::decode(JsonObject(json::take<json::ondemand::object>(m_value.get_object()), m_place));
}

template<typename Record> std::vector<Record> JsonValue::records(std::size_t expected)
{
    expect(json::ondemand::json_type::array, "an array", false);
    const char* const opening = m_place.lists ? m_value.raw_json_token().data() : nullptr;
    auto array = json::take<json::ondemand::array>(m_value.get_array());
    std::vector<Record> records;
    records.reserve(expected);
    ResidentMemory::preferLargePages(records.data(), records.capacity() * sizeof(Record));
    std::size_t index = 0;
    for (auto element : array) {
        json::check(element.error());
        json::ondemand::value& value = element.value_unsafe();
        const JsonPath at = m_place.path->element(index++);
        if (json::take<json::ondemand::json_type>(value.type()) != json::ondemand::json_type::object)
            elementMismatch(at, value, "an object");
        const JsonObject object(json::take<json::ondemand::object>(value.get_object()), m_place.child(at));
        // Decoded straight into its place in the list, without a move.
        records.emplace_back(json::Decoded<Record>{object});
    }
    // Room expected but not taken is given back when it would be most of the list.
    if (records.capacity() > 2 * records.size() + 16)
        records.shrink_to_fit();
    if (opening)
        m_place.lists->note(opening, records.data(), typeid(Record));
    return records;
}

} // namespace tarvelock
