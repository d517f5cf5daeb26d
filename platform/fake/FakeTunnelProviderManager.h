#pragma once

#include "platform/TunnelProviderManager.h"

#include <memory>

namespace tarvelock {

class FakeVPNPreferences;
class FakeTunnelProviderSession;

// A manager over FakeVPNPreferences; a new one gets its id when first saved.
class FakeTunnelProviderManager final : public TunnelProviderManager {
public:
    FakeTunnelProviderManager(FakeVPNPreferences& store, QString id,
                              std::shared_ptr<FakeTunnelProviderSession> session);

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
    friend class FakeVPNPreferences;
    FakeVPNPreferences& m_store;
    QString m_id;
    std::shared_ptr<FakeTunnelProviderSession> m_session;
    std::optional<VPNProtocol> m_protocol;
    QString m_description;
    bool m_enabled = false;
};

} // namespace tarvelock
