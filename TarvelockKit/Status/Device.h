#pragma once

#include "TarvelockCore/Text.h"
#include "TarvelockKit/Status/Connection.h"

#include <cstddef>
#include <optional>

namespace tarvelock {

class JsonObject;
class JsonWriter;

// A Device of the Network as the engine reports it.
struct Device {
    Text name;
    Text dnsName;
    Text address;
    Text os;
    bool online = false;
    std::optional<Connection> connection;
    std::optional<Text> relay;

    // The key of the Device's row: the DNS name, or the name while the DNS name is empty.
    const Text& id() const { return dnsName.empty() ? name : dnsName; }

    static Device decode(const JsonObject& object);
    void encode(JsonWriter& writer) const;
    // About the bytes that encode writes: exact for texts without escapes, a little more when
    // an optional member is absent.
    std::size_t encodedSize() const;

    bool operator==(const Device&) const = default;
};

} // namespace tarvelock
