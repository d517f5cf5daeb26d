#pragma once

#include "platform/VPNPreferences.h"

#include <QDBusConnection>

namespace tarvelock {

class DBusVPNStatusNotificationCenter;

// The profiles of the tunnel service on D-Bus. `messageTimeoutMs` bounds the wait for each
// provider message's answer.
class DBusVPNPreferences final : public VPNPreferences {
public:
    DBusVPNPreferences(QDBusConnection bus, DBusVPNStatusNotificationCenter& center,
                       int messageTimeoutMs = 10000);

    QCoro::Task<std::vector<std::shared_ptr<TunnelProviderManager>>> loadAllFromPreferences() override;
    std::shared_ptr<TunnelProviderManager> makeManager() override;

private:
    QDBusConnection m_bus;
    DBusVPNStatusNotificationCenter& m_center;
    int m_messageTimeoutMs;
};

} // namespace tarvelock
