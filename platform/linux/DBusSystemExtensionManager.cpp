/*
 * Creates activation requests and holds each submitted one in a shared set until it reports its
 * end, so the caller need not keep it. The set is reached through weak pointers from the callback,
 * so a request that ends after the manager is gone finds nothing to erase.
 */
#include "platform/linux/DBusSystemExtensionManager.h"

#include "platform/linux/DBusSystemExtensionRequest.h"

#include <QTimer>

namespace tarvelock {

DBusSystemExtensionManager::DBusSystemExtensionManager(QDBusConnection bus)
    : DBusSystemExtensionManager(std::move(bus), QStringLiteral(TARVELOCK_VERSION))
{
}

DBusSystemExtensionManager::DBusSystemExtensionManager(QDBusConnection bus, QString version,
                                                       TunnelServiceTimeouts timeouts)
    : m_bus(std::move(bus))
    , m_version(std::move(version))
    , m_timeouts(timeouts)
    , m_pending(std::make_shared<std::set<std::shared_ptr<DBusSystemExtensionRequest>>>())
{
}

DBusSystemExtensionManager::~DBusSystemExtensionManager() = default;

std::shared_ptr<SystemExtensionRequest>
DBusSystemExtensionManager::activationRequest(const QString& identifier)
{
    return std::make_shared<DBusSystemExtensionRequest>(m_bus, identifier, m_version,
                                                        m_timeouts.activationCallMs);
}

void DBusSystemExtensionManager::submitRequest(std::shared_ptr<SystemExtensionRequest> request)
{
    auto dbusRequest = std::dynamic_pointer_cast<DBusSystemExtensionRequest>(request);
    // A request of another type is ignored, with no callback to its delegate.
    if (!dbusRequest)
        return;
    // Inserted before submit, so the request is already held when its end is reported.
    m_pending->insert(dbusRequest);
    std::weak_ptr<std::set<std::shared_ptr<DBusSystemExtensionRequest>>> pending = m_pending;
    // The request stores this callback, so a shared pointer in it would make the request own
    // itself.
    std::weak_ptr<DBusSystemExtensionRequest> weak = dbusRequest;
    // Let go of the request in a later turn: it ends from inside one of its own slots.
    dbusRequest->submit([pending, weak] {
        QTimer::singleShot(0, [pending, weak] {
            auto set = pending.lock();
            auto request = weak.lock();
            if (set && request)
                set->erase(request);
        });
    });
}

} // namespace tarvelock
