/*
 * Keeps enrolled devices in a map keyed by device token, so the token that enrol hands out is also
 * what removes the device.
 */
#include "tools/devpanel/DeviceRegistry.h"

#include "tools/devpanel/RandomCodes.h"

#include <QUuid>

namespace tarvelock::devpanel {

DeviceRegistry::Enrolment DeviceRegistry::enrol(const QString& name)
{
    Enrolment enrolment;
    enrolment.deviceID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    enrolment.authKey = QStringLiteral("ak-") + RandomCodes::opaque(24);
    enrolment.deviceToken = QStringLiteral("dt-") + RandomCodes::opaque(32);
    // The auth key is returned but not stored in the map. The token key also sets the order in
    // which devices lists them.
    m_byToken.emplace(enrolment.deviceToken, Device{enrolment.deviceID, name});
    return enrolment;
}

bool DeviceRegistry::removeByToken(const QString& deviceToken)
{
    return m_byToken.erase(deviceToken) > 0;
}

QList<DeviceRegistry::Device> DeviceRegistry::devices() const
{
    QList<Device> all;
    for (const auto& [token, device] : m_byToken)
        all.append(device);
    return all;
}

} // namespace tarvelock::devpanel
