/*
 * Raises the faults met while decoding JSON as DecodingError, each with a coding path and a
 * readable text, and reads arrays of strings. The raising functions do not return: they end in
 * throwDecodingError, and the coding path is worked out only there, so a successful read does not
 * pay for it.
 */
#include "TarvelockKit/Json/JsonDecode.h"

#include <cmath>

namespace tarvelock {

void throwDecodingError(DecodingError::Kind kind, const JsonPath& path, QString debugDescription)
{
    throw DecodingError(kind, path.codingPath(), std::move(debugDescription));
}

// The path is that of the object lacking the key; the key itself appears only in the text. It is
// converted by length, as a string_view need not end in a NUL.
void JsonFieldErrors::missing(const JsonPath& path, std::string_view key)
{
    throwDecodingError(DecodingError::Kind::keyNotFound, path,
                       QStringLiteral("No value associated with key \"%1\".")
                           .arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
}

void JsonFieldErrors::null(const JsonPath& at, const char* expected)
{
    throwDecodingError(
        DecodingError::Kind::valueNotFound, at,
        QStringLiteral("Expected %1 value but found null instead.").arg(QLatin1String(expected)));
}

void JsonFieldErrors::mismatch(const JsonPath& at, const char* expected, simdjson::dom::element found)
{
    // This call does not return, so a null is reported as valueNotFound and never as typeMismatch.
    if (found.is_null())
        null(at, expected);
    throwDecodingError(DecodingError::Kind::typeMismatch, at,
                       QStringLiteral("Expected to decode %1 but found %2 instead.")
                           .arg(QLatin1String(expected), QLatin1String(typeName(found.type()))));
}

void JsonFieldErrors::notAnInteger(const JsonPath& at, simdjson::dom::element found)
{
    double number = 0;
    if (found.get(number) != simdjson::SUCCESS)
        number = 0;
    // Seventeen significant digits are enough to tell any two doubles apart; 5.5 still prints as
    // 5.5.
    throwDecodingError(DecodingError::Kind::dataCorrupted, at,
                       QStringLiteral("Parsed JSON number <%1> does not fit in an integer.")
                           .arg(QString::number(number, 'g', 17)));
}

const char* JsonFieldErrors::typeName(simdjson::dom::element_type type)
{
    using simdjson::dom::element_type;
    switch (type) {
    case element_type::ARRAY:
        return "an array";
    case element_type::OBJECT:
        return "an object";
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
        return "a number";
    case element_type::STRING:
        return "a string";
    case element_type::BOOL:
        return "a boolean";
    case element_type::NULL_VALUE:
        return "null";
    }
    return "an unknown value";
}

void throwElementMismatch(const JsonPath& at, const char* expected, simdjson::dom::element found)
{
    JsonFieldErrors::mismatch(at, expected, found);
}

// All or nothing: for ["a", 7] the second element fails at index 1 with "Expected to decode a
// string but found a number instead.", and the string already gathered is dropped.
std::vector<std::string> decodeStrings(simdjson::dom::array array, const JsonPath& path)
{
    std::vector<std::string> strings;
    strings.reserve(array.size());
    std::size_t index = 0;
    for (simdjson::dom::element element : array) {
        std::string_view text;
        if (element.get(text) != simdjson::SUCCESS)
            JsonFieldErrors::mismatch(path.element(index), "a string", element);
        // The view points into the parser's storage; the copy made here lets the result outlive
        // it.
        strings.emplace_back(text);
        ++index;
    }
    return strings;
}

} // namespace tarvelock
