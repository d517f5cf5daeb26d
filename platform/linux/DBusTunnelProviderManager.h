#pragma once

#include "platform/TunnelProviderManager.h"

#include <QDBusConnection>
#include <QVariantMap>

namespace tarvelock {

class DBusTunnelProviderSession;
class DBusVPNStatusNotificationCenter;

// One profile of the tunnel service; a new one gets its id from the service when first saved.
class DBusTunnelProviderManager final : public TunnelProviderManager {
public:
    DBusTunnelProviderManager(QDBusConnection bus, DBusVPNStatusNotificationCenter& center,
                              int messageTimeoutMs);

    // Takes the settings of a profile as the service describes it.
    void apply(const QVariantMap& profile);
    // The settings as the service stores them.
    QVariantMap describe() const;

    std::optional<VPNProtocol> protocolConfiguration() const override { return m_protocol; }
    void setProtocolConfiguration(VPNProtocol protocol) override { m_protocol = std::move(protocol); }
    QString localizedDescription() const override { return m_description; }
    void setLocalizedDescription(QString description) override { m_description = std::move(description); }
    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }

    QCoro::Task<> saveToPreferences() override;
    QCoro::Task<> loadFromPreferences() override;
    QCoro::Task<> removeFromPreferences() override;
    std::shared_ptr<VPNConnection> connection() override;

    const QString& id() const { return m_id; }

private:
    QDBusConnection m_bus;
    std::shared_ptr<DBusTunnelProviderSession> m_session;
    QString m_id;
    std::optional<VPNProtocol> m_protocol;
    QString m_description;
    bool m_enabled = false;
};

} // namespace tarvelock
