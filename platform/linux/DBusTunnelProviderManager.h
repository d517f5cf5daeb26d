#pragma once

#include "platform/TunnelProviderManager.h"
#include "platform/linux/TunnelServiceTimeouts.h"

#include <QDBusConnection>
#include <QVariantMap>

namespace tarvelock {

class DBusTunnelProviderSession;
class DBusVPNStatusNotificationCenter;

// One profile of the tunnel service; a new one gets its id from the service when first saved.
class DBusTunnelProviderManager final : public TunnelProviderManager {
public:
    DBusTunnelProviderManager(QDBusConnection bus, DBusVPNStatusNotificationCenter& center,
                              TunnelServiceTimeouts timeouts);

    // Whether each key of the profile that the contract names holds the contract's type.
    static bool hasContractTypes(const QVariantMap& profile);
    // Takes the settings of a profile as the service describes it.
    void apply(const QVariantMap& profile);
    // The settings as the service stores them.
    QVariantMap describe() const;

    QCoro::Task<> saveToPreferences() override;
    QCoro::Task<> loadFromPreferences() override;
    QCoro::Task<> removeFromPreferences() override;
    std::shared_ptr<VPNConnection> connection() override;

    const QString& id() const { return m_id; }

private:
    QDBusConnection m_bus;
    TunnelServiceTimeouts m_timeouts;
    std::shared_ptr<DBusTunnelProviderSession> m_session;
    QString m_id;
};

} // namespace tarvelock
