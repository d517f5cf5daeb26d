#pragma once

#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Status/EngineStatus.h"

#include <optional>
#include <string_view>

namespace tarvelock::test {

// What a status text reads as: a record or a decoding error.
struct StatusOutcome {
    std::optional<EngineStatus> status;
    std::optional<DecodingError> error;
};

template<typename Read> StatusOutcome statusOutcome(Read read)
{
    try {
        return {read(), std::nullopt};
    } catch (const DecodingError& error) {
        return {std::nullopt, error};
    }
}

// How a status text reads as the client reads it (in parts, when it is large enough) and in
// one piece, as a short text is read.
inline StatusOutcome readAsTheClientDoes(std::string_view text)
{
    return statusOutcome([&] { return decodeJson<EngineStatus>(text); });
}

inline StatusOutcome readInOnePiece(std::string_view text)
{
    return statusOutcome([&] {
        JsonDocument document(text);
        return decodeJson<EngineStatus>(document);
    });
}

// How two outcomes differ, or null when they are the same record or the same error.
inline const char* difference(const StatusOutcome& a, const StatusOutcome& b)
{
    if (a.status.has_value() != b.status.has_value())
        return "one decoded where the other failed";
    if (a.status)
        return *a.status == *b.status ? nullptr : "they decoded to different records";
    if (a.error->kind() != b.error->kind() || a.error->codingPath() != b.error->codingPath() ||
        a.error->debugDescription() != b.error->debugDescription())
        return "they failed with different errors";
    return nullptr;
}

} // namespace tarvelock::test
