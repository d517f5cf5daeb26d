/*
 * Keeps one VPN configuration in step with a profile held by the tunnel service. describe() turns
 * the local settings into the map that SaveProfile sends, and apply() fills them from a map such
 * as LoadProfile returns. m_id ties the two together: it is empty until a first save or an apply()
 * sets it, and loading and removing need it. The three service calls are coroutines that wait in
 * awaitDBusReply() and check the reply before using it. The session learns the id and status
 * through bind(), so the connection handed out belongs to the same profile.
 */
#include "platform/linux/DBusTunnelProviderManager.h"

#include "platform/linux/DBusReply.h"
#include "platform/linux/DBusTunnelProviderSession.h"
#include "platform/linux/TunnelServiceBus.h"
#include "platform/linux/TunnelServiceContract.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QHash>
#include <QSet>

namespace tarvelock {

namespace {

Error wrongForm()
{
    return Error(TunnelServiceBus::vpnErrorDomain, 5,
                 QCoreApplication::translate("tarvelock::TunnelServiceBus",
                                             "The tunnel service's answer has the wrong form."));
}

// Thrown before any call is sent, when m_id is empty and there is no stored profile to name.
Error unsaved()
{
    return Error(TunnelServiceBus::vpnErrorDomain, 1,
                 QCoreApplication::translate("tarvelock::DBusTunnelProviderManager",
                                             "The VPN configuration has not been saved."));
}

} // namespace

// The session exists from the start, before there is an id. A connection handed out before the
// first save is therefore the same object that bind() later gives the id to.
DBusTunnelProviderManager::DBusTunnelProviderManager(QDBusConnection bus,
                                                     DBusVPNStatusNotificationCenter& center,
                                                     TunnelServiceTimeouts timeouts)
    : m_bus(bus)
    , m_timeouts(timeouts)
    , m_session(std::make_shared<DBusTunnelProviderSession>(bus, center, timeouts))
{
}

// Each key the contract names has one type; a value of another would otherwise be converted
// (an id 5 read as "5", a status "3" as connected) and taken for what it never said.
bool DBusTunnelProviderManager::hasContractTypes(const QVariantMap& profile)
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
        // Only keys that are present are compared, so a profile may leave any of them out, and
        // keys outside the table pass unchecked. The type must match exactly: a status sent as a
        // signed int fails, even if its value would fit a uint.
        if (value != profile.constEnd() && value->typeId() != it.value())
            return false;
    }
    return true;
}

// Converts without checking, so a map from the service must pass hasContractTypes() first. A
// missing key reads as an empty string, false or 0.
void DBusTunnelProviderManager::apply(const QVariantMap& profile)
{
    // The keys that have a place of their own. The set must name the same keys as the table in
    // hasContractTypes(); one left out here would also be copied into otherSettings.
    static const QSet<QString> known = {
        TunnelServiceContract::idKey,       TunnelServiceContract::statusKey,
        TunnelServiceContract::protocolKey, TunnelServiceContract::providerKey,
        TunnelServiceContract::serverKey,   TunnelServiceContract::includeKey,
        TunnelServiceContract::excludeKey,  TunnelServiceContract::descriptionKey,
        TunnelServiceContract::enabledKey};
    m_id = profile.value(TunnelServiceContract::idKey).toString();
    setLocalizedDescription(profile.value(TunnelServiceContract::descriptionKey).toString());
    setEnabled(profile.value(TunnelServiceContract::enabledKey).toBool());
    // The protocol key alone decides whether there is a configuration. Without it the old one is
    // cleared, and a server address or further settings in the map are ignored.
    if (profile.contains(TunnelServiceContract::protocolKey)) {
        VPNProtocol protocol;
        protocol.kind = profile.value(TunnelServiceContract::protocolKey).toString();
        protocol.providerBundleIdentifier = profile.value(TunnelServiceContract::providerKey).toString();
        protocol.serverAddress = profile.value(TunnelServiceContract::serverKey).toString();
        protocol.includeAllNetworks = profile.value(TunnelServiceContract::includeKey).toBool();
        protocol.excludeLocalNetworks = profile.value(TunnelServiceContract::excludeKey).toBool();
        for (auto it = profile.begin(); it != profile.end(); ++it) {
            // A key the contract does not name is kept rather than dropped. If a profile holds the
            // nine contract keys and one more, only that one lands in otherSettings, and
            // describe() sends it back with the next save.
            if (!known.contains(it.key()))
                protocol.otherSettings.insert(it.key(), it.value());
        }
        setProtocolConfiguration(std::move(protocol));
    } else {
        setProtocolConfiguration(std::nullopt);
    }
    m_session->bind(m_id, vpnStatusFromValue(profile.value(TunnelServiceContract::statusKey).toUInt()));
}

QVariantMap DBusTunnelProviderManager::describe() const
{
    QVariantMap profile;
    if (const auto& protocol = protocolConfiguration()) {
        // The other settings go in first, so that a fixed field inserted after them replaces an
        // entry of the same name. Without a configuration no protocol key is added, which apply()
        // reads back as none.
        profile = protocol->otherSettings;
        profile.insert(TunnelServiceContract::protocolKey, protocol->kind);
        profile.insert(TunnelServiceContract::providerKey, protocol->providerBundleIdentifier);
        profile.insert(TunnelServiceContract::serverKey, protocol->serverAddress);
        profile.insert(TunnelServiceContract::includeKey, protocol->includeAllNetworks);
        profile.insert(TunnelServiceContract::excludeKey, protocol->excludeLocalNetworks);
    }
    // A first save carries no id; the service chooses one and returns it in its reply.
    if (!m_id.isEmpty())
        profile.insert(TunnelServiceContract::idKey, m_id);
    profile.insert(TunnelServiceContract::descriptionKey, localizedDescription());
    profile.insert(TunnelServiceContract::enabledKey, isEnabled());
    return profile;
}

// The settings are read when the call is sent, so a change made while the reply is pending is not
// part of this save. Members are used again after the wait, so the manager must live until the
// task ends.
QCoro::Task<> DBusTunnelProviderManager::saveToPreferences()
{
    auto call =
        TunnelServiceBus::methodCall(TunnelServiceBus::profilesInterface, QStringLiteral("SaveProfile"));
    call << describe();
    const QDBusMessage reply = co_await awaitDBusReply(m_bus.asyncCall(call, m_timeouts.profileCallMs));
    TunnelServiceBus::checkReply(reply, QLatin1String("s"), 5);
    // value(0) gives an empty variant if there is no argument, so that case too ends at the check
    // for an empty id.
    const auto id = reply.arguments().value(0).toString();
    if (id.isEmpty())
        throw Error(
            TunnelServiceBus::vpnErrorDomain, 5,
            QCoreApplication::translate("tarvelock::DBusTunnelProviderManager",
                                        "The tunnel service gave no id for the saved configuration."));
    // A saved profile keeps its id; another one would move this configuration onto a profile
    // it never saved.
    if (!m_id.isEmpty() && id != m_id)
        throw Error(
            TunnelServiceBus::vpnErrorDomain, 5,
            QCoreApplication::translate("tarvelock::DBusTunnelProviderManager",
                                        "The tunnel service saved the configuration under another id."));
    // Only the first save binds the session. Its status of invalid becomes disconnected, since the
    // profile now exists, and any other status is kept. Later saves leave the session alone.
    if (m_id.isEmpty()) {
        m_id = id;
        m_session->bind(m_id, m_session->status() == VPNStatus::invalid ? VPNStatus::disconnected
                                                                        : m_session->status());
    }
}

// Replaces the local settings, including changes not yet saved. apply() comes after all the
// checks, so a refused answer leaves settings, id and session as they were. The manager must
// outlive the task here as well.
QCoro::Task<> DBusTunnelProviderManager::loadFromPreferences()
{
    if (m_id.isEmpty())
        throw unsaved();
    auto call =
        TunnelServiceBus::methodCall(TunnelServiceBus::profilesInterface, QStringLiteral("LoadProfile"));
    call << m_id;
    const QDBusMessage reply = co_await awaitDBusReply(m_bus.asyncCall(call, m_timeouts.profileCallMs));
    TunnelServiceBus::checkReply(reply, QLatin1String("a{sv}"), 5);
    // Qt delivers a map inside a reply as a QDBusArgument, which qdbus_cast unpacks. at(0) needs
    // an argument to be there, so the signature check has to come first.
    const auto profile = qdbus_cast<QVariantMap>(reply.arguments().at(0));
    if (!hasContractTypes(profile))
        throw wrongForm();
    // m_id is not empty at this point, so an answer that lacks the id key is refused as well.
    if (profile.value(TunnelServiceContract::idKey).toString() != m_id)
        throw Error(TunnelServiceBus::vpnErrorDomain, 5,
                    QCoreApplication::translate("tarvelock::DBusTunnelProviderManager",
                                                "The tunnel service answered with another configuration."));
    apply(profile);
}

// Only the service is asked to drop the profile; the settings, m_id and the session held here are
// not changed.
QCoro::Task<> DBusTunnelProviderManager::removeFromPreferences()
{
    if (m_id.isEmpty())
        throw unsaved();
    auto call =
        TunnelServiceBus::methodCall(TunnelServiceBus::profilesInterface, QStringLiteral("RemoveProfile"));
    call << m_id;
    const QDBusMessage reply = co_await awaitDBusReply(m_bus.asyncCall(call, m_timeouts.profileCallMs));
    TunnelServiceBus::checkReply(reply, QLatin1String(""), 5);
}

// Hands out the same shared session each time, so a caller may keep it beyond the manager's life
// and sees later bind() calls while the manager exists.
std::shared_ptr<VPNConnection> DBusTunnelProviderManager::connection()
{
    return m_session;
}

} // namespace tarvelock
