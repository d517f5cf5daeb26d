#pragma once

#include "TarvelockCore/Text.h"

#include <QUrl>

#include <cstddef>
#include <optional>

namespace tarvelock {

class JsonObject;
class JsonWriter;

// A Service that can be reached on the Network.
struct Service {
    Text name;
    Text dnsName;
    Text address;
    Text kind;
    // Held as the text received, which is known to parse as a URL.
    std::optional<Text> url;

    const Text& id() const { return name; }

    // What a click on the Service opens: plain http to its host. `url` only decides whether
    // there is a link; its scheme, port and path are never used.
    std::optional<QUrl> link() const;

    static Service decode(const JsonObject& object);
    void encode(JsonWriter& writer) const;
    // About the bytes that encode writes, as for a Device.
    std::size_t encodedSize() const;

    bool operator==(const Service&) const = default;
};

} // namespace tarvelock
