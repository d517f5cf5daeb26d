#pragma once

#include "platform/VPNConnection.h"
#include "platform/VPNProtocol.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tarvelock {

// One tunnel profile as the client edits it: the settings are local until saved, and a load
// replaces them with what the tunnel service holds.
class TunnelProviderManager {
public:
    virtual ~TunnelProviderManager() = default;

    virtual std::optional<VPNProtocol> protocolConfiguration() const = 0;
    virtual void setProtocolConfiguration(VPNProtocol protocol) = 0;
    virtual QString localizedDescription() const = 0;
    virtual void setLocalizedDescription(QString description) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

    // Each fails with an error of the "NEVPNErrorDomain" domain.
    virtual QCoro::Task<> saveToPreferences() = 0;
    virtual QCoro::Task<> loadFromPreferences() = 0;
    virtual QCoro::Task<> removeFromPreferences() = 0;

    // The same connection object for the life of the manager.
    virtual std::shared_ptr<VPNConnection> connection() = 0;
};

} // namespace tarvelock
