#pragma once

#include "TarvelockKit/Json/JsonFields.h"

#include <QByteArray>
#include <QString>

#include <string_view>

namespace tarvelock {

// The identity of the signed-in device: the one secret record the client keeps.
struct StoredDevice {
    QString panelURL;
    QString deviceID;
    QString deviceToken;

    friend bool operator==(const StoredDevice&, const StoredDevice&) = default;

    static StoredDevice decode(const JsonObject& object);
    QByteArray encode() const;
};

} // namespace tarvelock
