#pragma once

#include "platform/VPNConnection.h"
#include "platform/VPNProtocol.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tarvelock {

// One tunnel profile as the client edits it: the settings are local until saved, and a load
// replaces them with what the tunnel service holds, so every implementation keeps them here.
class TunnelProviderManager {
public:
    virtual ~TunnelProviderManager() = default;

    const std::optional<VPNProtocol>& protocolConfiguration() const { return m_protocol; }
    void setProtocolConfiguration(std::optional<VPNProtocol> protocol) { m_protocol = std::move(protocol); }
    const QString& localizedDescription() const { return m_description; }
    void setLocalizedDescription(QString description) { m_description = std::move(description); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // Each fails with an error of the "NEVPNErrorDomain" domain.
    virtual QCoro::Task<> saveToPreferences() = 0;
    virtual QCoro::Task<> loadFromPreferences() = 0;
    virtual QCoro::Task<> removeFromPreferences() = 0;

    // The same connection object for the life of the manager.
    virtual std::shared_ptr<VPNConnection> connection() = 0;

private:
    std::optional<VPNProtocol> m_protocol;
    QString m_description;
    bool m_enabled = false;
};

} // namespace tarvelock
