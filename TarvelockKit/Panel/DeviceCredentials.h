#pragma once

#include "TarvelockKit/Json/JsonFields.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarvelock {

class JsonWriter;

// What an approved sign-in hands over. `authKey` and `deviceToken` are secrets: they go to the
// secret store and the tunnel, never into a log or a message.
struct DeviceCredentials {
    QString deviceID;
    QString coordinatorURL;
    QString authKey;
    QString deviceToken;
    std::optional<QString> panelURL;

    static DeviceCredentials decode(const JsonObject& object);
    void write(JsonWriter& writer) const;
    QByteArray toJson() const;

    friend bool operator==(const DeviceCredentials&, const DeviceCredentials&) = default;
};

} // namespace tarvelock
