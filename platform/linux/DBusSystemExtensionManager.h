#pragma once

#include "platform/SystemExtensionManager.h"
#include "platform/linux/TunnelServiceTimeouts.h"

#include <QDBusConnection>

#include <set>

namespace tarvelock {

class DBusSystemExtensionRequest;

// Activation through the tunnel service's Extension interface; the bus starts the service on
// the first call when it is activatable. Submitted requests are kept until they end.
class DBusSystemExtensionManager final : public SystemExtensionManager {
public:
    // `version` is the provider version this build ships; by default the client's own.
    explicit DBusSystemExtensionManager(QDBusConnection bus);
    DBusSystemExtensionManager(QDBusConnection bus, QString version, TunnelServiceTimeouts timeouts = {});
    ~DBusSystemExtensionManager() override;

    std::shared_ptr<SystemExtensionRequest> activationRequest(const QString& identifier) override;
    void submitRequest(std::shared_ptr<SystemExtensionRequest> request) override;

private:
    QDBusConnection m_bus;
    QString m_version;
    TunnelServiceTimeouts m_timeouts;
    std::shared_ptr<std::set<std::shared_ptr<DBusSystemExtensionRequest>>> m_pending;
};

} // namespace tarvelock
