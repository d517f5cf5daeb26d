#include "platform/linux/DBusVPNPreferences.h"

#include "platform/linux/DBusReply.h"
#include "platform/linux/DBusTunnelProviderManager.h"
#include "platform/linux/TunnelServiceBus.h"

#include <QDBusArgument>
#include <QHash>

#include <algorithm>

namespace tarvelock {

namespace {

// Each key the contract names has one type; a value of another would otherwise be converted
// (an id 5 read as "5", a status "3" as connected) and taken for what it never said.
bool hasContractTypes(const QVariantMap& profile)
{
    static const QHash<QString, QMetaType::Type> types = {
        {TunnelServiceContract::idKey, QMetaType::QString},
        {TunnelServiceContract::statusKey, QMetaType::UInt},
        {TunnelServiceContract::protocolKey, QMetaType::QString},
        {TunnelServiceContract::providerKey, QMetaType::QString},
        {TunnelServiceContract::serverKey, QMetaType::QString},
        {TunnelServiceContract::includeKey, QMetaType::Bool},
        {TunnelServiceContract::excludeKey, QMetaType::Bool},
        {TunnelServiceContract::descriptionKey, QMetaType::QString},
        {TunnelServiceContract::enabledKey, QMetaType::Bool},
    };
    for (auto it = types.begin(); it != types.end(); ++it) {
        const auto value = profile.constFind(it.key());
        if (value != profile.constEnd() && value->typeId() != it.value())
            return false;
    }
    return true;
}

} // namespace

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
    if (!std::all_of(profiles.begin(), profiles.end(), hasContractTypes))
        throw Error(TunnelServiceBus::vpnErrorDomain, 5,
                    QStringLiteral("The tunnel service's answer has the wrong form."));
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
