/*
 * Turns the tunnel service's profile list into manager objects, and makes managers with no profile
 * applied for new entries. Loading asks over the bus, checks the reply's signature, then the types
 * in every profile, and only then builds managers. Each manager gets the same bus connection,
 * notification center and timeouts; the center is held by reference, so it must outlive this
 * object.
 */
#include "platform/linux/DBusVPNPreferences.h"

#include "platform/linux/DBusReply.h"
#include "platform/linux/DBusTunnelProviderManager.h"
#include "platform/linux/TunnelServiceBus.h"

#include <QCoreApplication>
#include <QDBusArgument>

#include <algorithm>

namespace tarvelock {

DBusVPNPreferences::DBusVPNPreferences(QDBusConnection bus, DBusVPNStatusNotificationCenter& center,
                                       TunnelServiceTimeouts timeouts)
    : m_bus(std::move(bus))
    , m_center(center)
    , m_timeouts(timeouts)
{
    TunnelServiceBus::registerTypes();
}

QCoro::Task<std::vector<std::shared_ptr<TunnelProviderManager>>> DBusVPNPreferences::loadAllFromPreferences()
{
    const auto call =
        TunnelServiceBus::methodCall(TunnelServiceBus::profilesInterface, QStringLiteral("ListProfiles"));
    const QDBusMessage reply = co_await awaitDBusReply(m_bus.asyncCall(call, m_timeouts.profileCallMs));
    TunnelServiceBus::checkReply(reply, QLatin1String("aa{sv}"), 5);
    const auto profiles = qdbus_cast<QList<QVariantMap>>(reply.arguments().at(0));
    // One malformed profile fails the whole load: with three profiles and a bad second one, the
    // caller gets the error and no managers. An empty list passes and gives an empty vector.
    if (!std::all_of(profiles.begin(), profiles.end(), DBusTunnelProviderManager::hasContractTypes))
        throw Error(TunnelServiceBus::vpnErrorDomain, 5,
                    QCoreApplication::translate("tarvelock::TunnelServiceBus",
                                                "The tunnel service's answer has the wrong form."));
    std::vector<std::shared_ptr<TunnelProviderManager>> managers;
    for (const auto& profile : profiles) {
        auto manager = std::make_shared<DBusTunnelProviderManager>(m_bus, m_center, m_timeouts);
        manager->apply(profile);
        managers.push_back(std::move(manager));
    }
    co_return managers;
}

std::shared_ptr<TunnelProviderManager> DBusVPNPreferences::makeManager()
{
    return std::make_shared<DBusTunnelProviderManager>(m_bus, m_center, m_timeouts);
}

} // namespace tarvelock
