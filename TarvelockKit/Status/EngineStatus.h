#pragma once

#include "TarvelockCore/TextArena.h"
#include "TarvelockKit/Status/Device.h"
#include "TarvelockKit/Status/Member.h"
#include "TarvelockKit/Status/Service.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelock {

class JsonObject;
class JsonWriter;

// The engine's answer to a status command. Its JSON key for `thisDevice` is "self".
struct EngineStatus {
    std::string state;
    bool signedIn = false;
    bool allowIncoming = false;
    std::optional<std::string> networkDomain;
    std::optional<Member> member;
    std::optional<Device> thisDevice;
    std::vector<Device> devices;
    std::vector<Service> services;
    std::optional<std::vector<std::string>> health;
    // Where the texts of a decoded status's Devices and Services are kept. Last, so that it is
    // left out of the records' initializers; a text never reads its bytes when it goes.
    TextArena texts;

    bool isRunning() const { return state == "Running"; }

    // Decodes the UTF-8 form of a JSON text, all or nothing; throws DecodingError.
    static EngineStatus decodeStatus(const QString& text);
    static EngineStatus decode(const JsonObject& object);
    // A large text with its lists of Devices and Services read in parts side by side; nothing
    // when the text is short or does not read that way.
    static std::optional<EngineStatus> decodeInParts(std::string_view text);
    void encode(JsonWriter& writer) const;
    QByteArray toJson() const;

    bool operator==(const EngineStatus&) const = default;
};

} // namespace tarvelock
