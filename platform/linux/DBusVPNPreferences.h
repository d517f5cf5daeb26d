#pragma once

#include "platform/VPNPreferences.h"
#include "platform/linux/TunnelServiceTimeouts.h"

#include <QDBusConnection>

namespace tarvelock {

class DBusVPNStatusNotificationCenter;

// The profiles of the tunnel service on D-Bus; `timeouts` bound the wait for every answer of
// the service, to this store's calls and to those of the profiles and connections it makes.
class DBusVPNPreferences final : public VPNPreferences {
public:
    DBusVPNPreferences(QDBusConnection bus, DBusVPNStatusNotificationCenter& center,
                       TunnelServiceTimeouts timeouts = {});

    QCoro::Task<std::vector<std::shared_ptr<TunnelProviderManager>>> loadAllFromPreferences() override;
    std::shared_ptr<TunnelProviderManager> makeManager() override;

private:
    QDBusConnection m_bus;
    DBusVPNStatusNotificationCenter& m_center;
    TunnelServiceTimeouts m_timeouts;
};

} // namespace tarvelock
