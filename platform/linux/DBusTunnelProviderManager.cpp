#include "platform/linux/DBusTunnelProviderManager.h"

#include "platform/linux/DBusTunnelProviderSession.h"
#include "platform/linux/TunnelServiceBus.h"

#include <QCoroDBusPendingCall>
#include <QDBusArgument>
#include <QSet>

namespace tarvelock {

namespace {

const QString idKey = QStringLiteral("id");
const QString statusKey = QStringLiteral("status");
const QString protocolKey = QStringLiteral("protocol");
const QString providerKey = QStringLiteral("provider_bundle_identifier");
const QString serverKey = QStringLiteral("server_address");
const QString includeKey = QStringLiteral("include_all_networks");
const QString excludeKey = QStringLiteral("exclude_local_networks");
const QString descriptionKey = QStringLiteral("localized_description");
const QString enabledKey = QStringLiteral("enabled");

Error unsaved()
{
    return Error(TunnelServiceBus::vpnErrorDomain, 1,
                 QStringLiteral("The VPN configuration has not been saved."));
}

} // namespace

DBusTunnelProviderManager::DBusTunnelProviderManager(QDBusConnection bus,
                                                     DBusVPNStatusNotificationCenter& center,
                                                     int messageTimeoutMs)
    : m_bus(bus)
    , m_session(std::make_shared<DBusTunnelProviderSession>(bus, center, messageTimeoutMs))
{
}

void DBusTunnelProviderManager::apply(const QVariantMap& profile)
{
    static const QSet<QString> known = {idKey,      statusKey,  protocolKey,    providerKey, serverKey,
                                        includeKey, excludeKey, descriptionKey, enabledKey};
    m_id = profile.value(idKey).toString();
    setLocalizedDescription(profile.value(descriptionKey).toString());
    setEnabled(profile.value(enabledKey).toBool());
    if (profile.contains(protocolKey)) {
        VPNProtocol protocol;
        protocol.kind = profile.value(protocolKey).toString();
        protocol.providerBundleIdentifier = profile.value(providerKey).toString();
        protocol.serverAddress = profile.value(serverKey).toString();
        protocol.includeAllNetworks = profile.value(includeKey).toBool();
        protocol.excludeLocalNetworks = profile.value(excludeKey).toBool();
        for (auto it = profile.begin(); it != profile.end(); ++it) {
            if (!known.contains(it.key()))
                protocol.otherSettings.insert(it.key(), it.value());
        }
        setProtocolConfiguration(std::move(protocol));
    } else {
        setProtocolConfiguration(std::nullopt);
    }
    m_session->bind(m_id, vpnStatusFromValue(profile.value(statusKey).toUInt()));
}

QVariantMap DBusTunnelProviderManager::describe() const
{
    QVariantMap profile;
    if (const auto& protocol = protocolConfiguration()) {
        profile = protocol->otherSettings;
        profile.insert(protocolKey, protocol->kind);
        profile.insert(providerKey, protocol->providerBundleIdentifier);
        profile.insert(serverKey, protocol->serverAddress);
        profile.insert(includeKey, protocol->includeAllNetworks);
        profile.insert(excludeKey, protocol->excludeLocalNetworks);
    }
    if (!m_id.isEmpty())
        profile.insert(idKey, m_id);
    profile.insert(descriptionKey, localizedDescription());
    profile.insert(enabledKey, isEnabled());
    return profile;
}

QCoro::Task<> DBusTunnelProviderManager::saveToPreferences()
{
    auto call =
        TunnelServiceBus::methodCall(TunnelServiceBus::profilesInterface, QStringLiteral("SaveProfile"));
    call << describe();
    const QDBusMessage reply = co_await m_bus.asyncCall(call);
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw TunnelServiceBus::vpnError(reply, 5);
    const auto id = reply.arguments().value(0).toString();
    if (id.isEmpty())
        throw Error(TunnelServiceBus::vpnErrorDomain, 5,
                    QStringLiteral("The tunnel service gave no id for the saved configuration."));
    if (id != m_id) {
        m_id = id;
        m_session->bind(m_id, m_session->status() == VPNStatus::invalid ? VPNStatus::disconnected
                                                                        : m_session->status());
    }
}

QCoro::Task<> DBusTunnelProviderManager::loadFromPreferences()
{
    if (m_id.isEmpty())
        throw unsaved();
    auto call =
        TunnelServiceBus::methodCall(TunnelServiceBus::profilesInterface, QStringLiteral("LoadProfile"));
    call << m_id;
    const QDBusMessage reply = co_await m_bus.asyncCall(call);
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw TunnelServiceBus::vpnError(reply, 5);
    const auto arguments = reply.arguments();
    if (arguments.isEmpty() || !arguments.at(0).canConvert<QDBusArgument>())
        throw Error(TunnelServiceBus::vpnErrorDomain, 5,
                    QStringLiteral("The tunnel service's answer has the wrong form."));
    apply(qdbus_cast<QVariantMap>(arguments.at(0)));
}

QCoro::Task<> DBusTunnelProviderManager::removeFromPreferences()
{
    if (m_id.isEmpty())
        throw unsaved();
    auto call =
        TunnelServiceBus::methodCall(TunnelServiceBus::profilesInterface, QStringLiteral("RemoveProfile"));
    call << m_id;
    const QDBusMessage reply = co_await m_bus.asyncCall(call);
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw TunnelServiceBus::vpnError(reply, 5);
}

std::shared_ptr<VPNConnection> DBusTunnelProviderManager::connection()
{
    return m_session;
}

} // namespace tarvelock
