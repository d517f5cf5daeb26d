#pragma once

#include "TarvelockKit/Status/Connection.h"

#include <optional>
#include <string>

namespace tarvelock {

class JsonObject;
class JsonWriter;

// A Device of the Network as the engine reports it.
struct Device {
    std::string name;
    std::string dnsName;
    std::string address;
    std::string os;
    bool online = false;
    std::optional<Connection> connection;
    std::optional<std::string> relay;

    // The key of the Device's row: the DNS name, or the name while the DNS name is empty.
    const std::string& id() const { return dnsName.empty() ? name : dnsName; }

    static Device decode(const JsonObject& object);
    void encode(JsonWriter& writer) const;

    bool operator==(const Device&) const = default;
};

} // namespace tarvelock
