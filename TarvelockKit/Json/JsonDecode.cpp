#include "TarvelockKit/Json/JsonDecode.h"

namespace tarvelock {

void throwDecodingError(DecodingError::Kind kind, const JsonPath& path, QString debugDescription)
{
    throw DecodingError(kind, path.codingPath(), std::move(debugDescription));
}

const char* JsonObject::typeName(simdjson::dom::element_type type)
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

simdjson::dom::element parseJson(std::string_view bytes)
{
    // One parser per thread keeps its buffers between the status polls.
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (auto error = parser.parse(bytes.data(), bytes.size()).get(root); error != simdjson::SUCCESS) {
        throw DecodingError(DecodingError::Kind::dataCorrupted, {},
                            QStringLiteral("The given data was not valid JSON. (%1)")
                                .arg(QLatin1String(simdjson::error_message(error))));
    }
    return root;
}

simdjson::dom::object parseJsonObject(std::string_view bytes, const JsonPath& root)
{
    const auto element = parseJson(bytes);
    simdjson::dom::object object;
    if (element.get(object) != simdjson::SUCCESS)
        throwDecodingError(DecodingError::Kind::typeMismatch, root,
                           QStringLiteral("Expected to decode an object but found %1 instead.")
                               .arg(QLatin1String(JsonObject::typeName(element.type()))));
    return object;
}

std::vector<std::string> decodeStrings(simdjson::dom::array array, const JsonPath& path)
{
    std::vector<std::string> strings;
    strings.reserve(array.size());
    std::size_t index = 0;
    for (simdjson::dom::element element : array) {
        std::string_view text;
        if (element.get(text) != simdjson::SUCCESS)
            throwDecodingError(element.is_null() ? DecodingError::Kind::valueNotFound
                                                 : DecodingError::Kind::typeMismatch,
                               path.element(index),
                               QStringLiteral("Expected to decode a string but found %1 instead.")
                                   .arg(QLatin1String(JsonObject::typeName(element.type()))));
        strings.emplace_back(text);
        ++index;
    }
    return strings;
}

} // namespace tarvelock
