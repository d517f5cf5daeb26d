#pragma once

#include "TarvelockKit/Json/JsonDocument.h"

#include <QByteArray>

#include <concepts>
#include <optional>
#include <string_view>

namespace tarvelock {

// A record that may read a large text in parts side by side: `decodeInParts` returns the
// record, or nothing when the text is better read in one piece (it is short, or it does not
// cut as the record expects, or it does not decode).
template<typename Record>
concept DecodesInParts = requires(std::string_view bytes)
{
    {
        Record::decodeInParts(bytes)
        } -> std::same_as<std::optional<Record>>;
};

// Decodes a record that has `static Record decode(const JsonObject&)`: all or nothing.
template<typename Record> Record decodeJson(JsonDocument& document)
{
    return document.read([](const JsonObject& root) { return Record::decode(root); });
}

template<typename Record> Record decodeJson(std::string_view bytes)
{
    if constexpr (DecodesInParts<Record>) {
        if (auto record = Record::decodeInParts(bytes))
            return std::move(*record);
    }
    JsonDocument document(bytes);
    return decodeJson<Record>(document);
}

// Read in place when the bytes have room for the parser's padding behind them.
template<typename Record> Record decodeJson(const Bytes& bytes)
{
    if constexpr (DecodesInParts<Record>) {
        if (auto record = Record::decodeInParts(bytes.view()))
            return std::move(*record);
    }
    JsonDocument document(bytes);
    return decodeJson<Record>(document);
}

template<typename Record> Record decodeJson(const QByteArray& bytes)
{
    return decodeJson<Record>(Bytes(bytes));
}

} // namespace tarvelock
