#pragma once

#include "TarvelockKit/Json/JsonFields.h"

#include <QByteArray>
#include <QString>

namespace tarvelock {

class JsonWriter;

// What a sign-in tells the Panel about this computer.
class DeviceInfo {
public:
    static constexpr qsizetype maximumNameLength = 63;

    // Keeps at most the first 63 user-perceived characters of `name`.
    DeviceInfo(const QString& name, QString os, QString appVersion);

    const QString& name() const { return m_name; }
    const QString& os() const { return m_os; }
    const QString& appVersion() const { return m_appVersion; }

    static DeviceInfo decode(const JsonObject& object);
    void write(JsonWriter& writer) const;
    QByteArray toJson() const;

    friend bool operator==(const DeviceInfo&, const DeviceInfo&) = default;

private:
    QString m_name;
    QString m_os;
    QString m_appVersion;
};

} // namespace tarvelock
