/*
 * Checks a nested JSON value against what a record expects and turns a wrong one into a
 * DecodingError. JsonValue looks at the value's type first, then reads it or hands its path and
 * the expected type to JsonFieldErrors. Those functions build the message and end in
 * throwDecodingError, so control does not come back from them.
 */
#include "TarvelockKit/Json/JsonFields.h"

namespace tarvelock {

json::ondemand::json_type JsonValue::type()
{
    return json::take<json::ondemand::json_type>(m_value.type());
}

// Returns true only for a null that is allowed, so a caller reads the value on false and treats it
// as absent on true.
bool JsonValue::expect(json::ondemand::json_type expectedType, const char* expected, bool optional)
{
    const auto found = type();
    if (found == expectedType)
        return false;
    if (found != json::ondemand::json_type::null)
        JsonFieldErrors::mismatch(*m_place.path, expected, found);
    if (!optional)
        JsonFieldErrors::null(*m_place.path, expected);
    // The type is told from the first character alone, so a null still goes through checkValue
    // before it counts as absent.
    json::checkValue(m_value, m_place.depth);
    return true;
}

void JsonValue::elementMismatch(const JsonPath& at, json::ondemand::value& element, const char* expected)
{
    const auto found = json::take<json::ondemand::json_type>(element.type());
    if (found == json::ondemand::json_type::null)
        JsonFieldErrors::null(at, expected);
    JsonFieldErrors::mismatch(at, expected, found);
}

std::vector<std::string> JsonValue::strings()
{
    expect(json::ondemand::json_type::array, "an array", false);
    std::vector<std::string> strings;
    std::size_t index = 0;
    for (auto element : json::take<json::ondemand::array>(m_value.get_array())) {
        auto value = json::take<json::ondemand::value>(std::move(element));
        // For ["a", 5] the second round finds a number, and the error path names index 1 rather
        // than the whole list.
        if (json::take<json::ondemand::json_type>(value.type()) != json::ondemand::json_type::string)
            elementMismatch(m_place.path->element(index), value, "a string");
        strings.emplace_back(json::readString(value));
        ++index;
    }
    return strings;
}

std::optional<std::vector<std::string>> JsonValue::optionalStrings()
{
    // Only null gives nullopt; an empty array goes on to strings() and comes back as an empty
    // list.
    if (type() == json::ondemand::json_type::null) {
        json::checkValue(m_value, m_place.depth);
        return std::nullopt;
    }
    return strings();
}

void throwDecodingError(DecodingError::Kind kind, const JsonPath& path, QString debugDescription)
{
    throw DecodingError(kind, path.codingPath(), std::move(debugDescription));
}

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

void JsonFieldErrors::mismatch(const JsonPath& at, const char* expected, json::ondemand::json_type found)
{
    // A null is reported as valueNotFound even through this function; null() throws, so the
    // typeMismatch below is for other types.
    if (found == json::ondemand::json_type::null)
        null(at, expected);
    throwDecodingError(DecodingError::Kind::typeMismatch, at,
                       QStringLiteral("Expected to decode %1 but found %2 instead.")
                           .arg(QLatin1String(expected), QLatin1String(json::typeName(found))));
}

void JsonFieldErrors::notAnInteger(const JsonPath& at, double number)
{
    throwDecodingError(DecodingError::Kind::dataCorrupted, at,
                       QStringLiteral("Parsed JSON number <%1> does not fit in an integer.")
                           .arg(QString::number(number, 'g', 17)));
}

} // namespace tarvelock
