#pragma once

#include "TarvelockKit/Json/JsonDocument.h"

#include <QByteArray>

#include <string_view>

namespace tarvelock {

// Decodes a record that has `static Record decode(const JsonObject&)`: all or nothing.
template<typename Record> Record decodeJson(JsonDocument& document)
{
    return document.read([](const JsonObject& root) { return Record::decode(root); });
}

template<typename Record> Record decodeJson(std::string_view bytes)
{
    JsonDocument document(bytes);
    return decodeJson<Record>(document);
}

// Read in place when the bytes have room for the parser's padding behind them.
template<typename Record> Record decodeJson(const Bytes& bytes)
{
    JsonDocument document(bytes);
    return decodeJson<Record>(document);
}

template<typename Record> Record decodeJson(const QByteArray& bytes)
{
    JsonDocument document(bytes);
    return decodeJson<Record>(document);
}

} // namespace tarvelock
