#pragma once

#include "TarvelockKit/Json/JsonDocument.h"
#include "TarvelockKit/Json/JsonValue.h"

#include <QByteArray>

#include <string_view>
#include <vector>

namespace tarvelock {

// Decodes a record that has `static Record decode(const JsonObject&)`: all or nothing.
template<typename Record> Record decodeJson(const JsonDocument& document)
{
    const JsonPath root;
    return Record::decode(JsonObject(document.rootObject(root), root));
}

template<typename Record> Record decodeJson(std::string_view bytes)
{
    const JsonDocument document(bytes);
    return decodeJson<Record>(document);
}

// Parses in place when the array has room for the parser's padding behind its bytes.
template<typename Record> Record decodeJson(const QByteArray& bytes)
{
    const JsonDocument document(bytes);
    return decodeJson<Record>(document);
}

// Reads a nested record (or each element of a list of records) with its coding path.
template<typename Record> Record decodeObject(simdjson::dom::object object, const JsonPath& path)
{
    return Record::decode(JsonObject(object, path));
}

[[noreturn]] void throwElementMismatch(const JsonPath& at, const char* expected,
                                       simdjson::dom::element found);

template<typename Record> std::vector<Record> decodeObjects(simdjson::dom::array array, const JsonPath& path)
{
    std::vector<Record> records;
    records.reserve(array.size());
    std::size_t index = 0;
    for (simdjson::dom::element element : array) {
        const JsonPath at = path.element(index++);
        simdjson::dom::object object;
        if (element.get(object) != simdjson::SUCCESS)
            throwElementMismatch(at, "an object", element);
        records.push_back(Record::decode(JsonObject(object, at)));
    }
    return records;
}

std::vector<std::string> decodeStrings(simdjson::dom::array array, const JsonPath& path);

} // namespace tarvelock
