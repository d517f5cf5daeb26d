#pragma once

#include "TarvelockKit/Json/JsonValue.h"

#include <QByteArray>

#include <string_view>

namespace tarvelock {

// Parses the whole text, validating all of it (UTF-8, exactly one value and nothing after it),
// and gives the root. The element lives until the next parse on this thread.
simdjson::dom::element parseJson(std::string_view bytes);

// The root of a document that must be an object.
simdjson::dom::object parseJsonObject(std::string_view bytes, const JsonPath& root);

// Decodes a record that has `static Record decode(const JsonObject&)`: all or nothing.
template<typename Record> Record decodeJson(std::string_view bytes)
{
    const JsonPath root;
    return Record::decode(JsonObject(parseJsonObject(bytes, root), root));
}

template<typename Record> Record decodeJson(const QByteArray& bytes)
{
    return decodeJson<Record>(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// Reads a nested record (or each element of a list of records) with its coding path.
template<typename Record> Record decodeObject(simdjson::dom::object object, const JsonPath& path)
{
    return Record::decode(JsonObject(object, path));
}

template<typename Record> std::vector<Record> decodeObjects(simdjson::dom::array array, const JsonPath& path)
{
    std::vector<Record> records;
    records.reserve(array.size());
    std::size_t index = 0;
    for (simdjson::dom::element element : array) {
        const JsonPath at = path.element(index++);
        simdjson::dom::object object;
        if (element.get(object) != simdjson::SUCCESS)
            throwDecodingError(element.is_null() ? DecodingError::Kind::valueNotFound
                                                 : DecodingError::Kind::typeMismatch,
                               at,
                               QStringLiteral("Expected to decode an object but found %1 instead.")
                                   .arg(QLatin1String(JsonObject::typeName(element.type()))));
        records.push_back(Record::decode(JsonObject(object, at)));
    }
    return records;
}

std::vector<std::string> decodeStrings(simdjson::dom::array array, const JsonPath& path);

} // namespace tarvelock
