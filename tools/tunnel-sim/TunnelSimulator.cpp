/*
 * Puts the simulated tunnel service on the bus as one virtual object and sorts incoming calls by
 * interface to the handlers for profiles, tunnels, activation and the simulator's own controls. A
 * handler matches member and signature together, checks who is calling, and then works on the
 * shared store, status, behaviour and journal. Status changes go through m_transitions and engine
 * messages through m_commands. Calls about one profile pass through ownedProfile(), except
 * SaveProfile, which makes its own check because it may also create one.
 */
#include "TunnelSimulator.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QFile>
#include <QTimer>

#include <algorithm>

#include <unistd.h>

namespace tarvelock {

namespace {

QString tunnelError(const char* name)
{
    return SimulatorBus::tunnelError(name);
}

const QString invalidArgs = SimulatorBus::invalidArgs();

constexpr qsizetype maximumMessage = 1024 * 1024;
constexpr int maximumOptions = 64;
constexpr std::size_t maximumProfilesPerUser = 256;

// Disconnecting doesn't count as running: a Start in that state begins a new connection, and a
// Stop changes nothing.
bool isRunning(VPNStatus status)
{
    return status == VPNStatus::connecting || status == VPNStatus::connected ||
           status == VPNStatus::reasserting;
}

// The interface elements of an introspection document, without its <node> wrapper.
QString interfacesOf(const QString& document)
{
    const auto begin = document.indexOf(QLatin1String("<interface"));
    const auto end = document.lastIndexOf(QLatin1String("</node>"));
    // Also covers a document without a closing tag, where end is -1 and so less than begin.
    if (begin < 0 || end < begin)
        return {};
    return document.mid(begin, end - begin);
}

} // namespace

// The helpers keep references to the status, behaviour, bus, store and journal of this object, so
// those members must outlive them.
TunnelSimulator::TunnelSimulator(QDBusConnection bus, QString stateDirectory, SimulatedStatus status,
                                 SimulatorBehaviour behaviour)
    : m_status(std::move(status))
    , m_behaviour(std::move(behaviour))
    , m_bus(std::move(bus))
    , m_store(std::move(stateDirectory))
    , m_transitions(m_bus, m_store, m_behaviour)
    , m_activations(m_bus, m_store, m_behaviour)
    , m_commands(m_bus, m_status, m_behaviour, m_journal)
{
    // Qt D-Bus must know these container types before they can travel as arguments: the list
    // answers ListProfiles, the string map carries the options of Start.
    qDBusRegisterMetaType<QList<QVariantMap>>();
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QFile contract(QStringLiteral(":/tunnel-sim/world.orvane.tarvelock.tunnel.xml"));
    QFile simulator(QStringLiteral(":/tunnel-sim/simulator.xml"));
    // Both documents are needed; the simulator's own text is appended after the contract's
    // interfaces.
    if (contract.open(QIODevice::ReadOnly) && simulator.open(QIODevice::ReadOnly))
        m_introspection =
            interfacesOf(QString::fromUtf8(contract.readAll())) + QString::fromUtf8(simulator.readAll());
    if (m_behaviour.devices >= 0)
        m_status.setGeneratedDevices(m_behaviour.devices);
}

bool TunnelSimulator::start(QString* problem)
{
    // The profiles are loaded before the object can be called, and the name is taken last, so a
    // client that sees the name finds the object already there with its profiles.
    m_store.load();
    auto& bus = m_bus.connection();
    if (!bus.registerVirtualObject(objectPath, this, QDBusConnection::SingleNode)) {
        *problem = QStringLiteral("cannot register the object: ") + bus.lastError().message();
        return false;
    }
    if (!bus.registerService(serviceName)) {
        *problem = QStringLiteral("cannot own the name: ") + bus.lastError().message();
        return false;
    }
    return true;
}

QString TunnelSimulator::introspect(const QString&) const
{
    return m_introspection;
}

// Returning false tells Qt that the call was not handled here. For the four known interfaces the
// answer is true even when the handler refuses, because the error reply has then been sent.
bool TunnelSimulator::handleMessage(const QDBusMessage& message, const QDBusConnection&)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const auto interface = message.interface();
    if (interface == profilesInterface)
        handleProfiles(message);
    else if (interface == tunnelInterface)
        handleTunnel(message);
    else if (interface == extensionInterface)
        m_activations.handle(message);
    else if (interface == simulatorInterface)
        handleSimulator(message);
    else
        return false;
    return true;
}

// On null the error has already been sent, so the caller must return without replying again. The
// pointer leads into the store and lasts only until a profile is added or removed.
TunnelSimulator::Profile* TunnelSimulator::ownedProfile(const QDBusMessage& message, const QString& id)
{
    const auto uid = m_bus.callerUid(message);
    if (!uid) {
        m_bus.refuse(message, tunnelError("AccessDenied"),
                     QStringLiteral("The caller's user could not be determined."));
        return nullptr;
    }
    auto* profile = m_store.find(id);
    if (!profile) {
        m_bus.refuse(message, tunnelError("ConfigurationUnknown"),
                     QStringLiteral("There is no VPN configuration with this id."));
        return nullptr;
    }
    if (profile->owner != *uid) {
        m_bus.refuse(message, tunnelError("AccessDenied"),
                     QStringLiteral("The VPN configuration belongs to another user."));
        return nullptr;
    }
    return profile;
}

void TunnelSimulator::handleProfiles(const QDBusMessage& message)
{
    const auto member = message.member();
    // Each branch compares the signature before it reads arguments.at(), which would otherwise run
    // past the end on a call with too few arguments.
    const auto signature = message.signature();
    const auto arguments = message.arguments();

    if (member == QLatin1String("ListProfiles") && signature.isEmpty()) {
        const auto uid = m_bus.callerUid(message);
        if (!uid)
            return m_bus.refuse(message, tunnelError("AccessDenied"),
                                QStringLiteral("The caller's user could not be determined."));
        QList<QVariantMap> list;
        for (const auto& profile : m_store.profiles()) {
            if (profile.owner == *uid)
                list.append(ProfileStore::describe(profile));
        }
        if (m_behaviour.listDelayMs <= 0)
            return m_bus.reply(message, {QVariant::fromValue(list)});
        // The list was built when the call came, so a profile saved during the delay is not in the
        // answer.
        QTimer::singleShot(m_behaviour.listDelayMs, this,
                           [this, message, list] { m_bus.reply(message, {QVariant::fromValue(list)}); });
        return;
    }
    if (member == QLatin1String("SaveProfile") && signature == QLatin1String("a{sv}")) {
        const auto uid = m_bus.callerUid(message);
        if (!uid)
            return m_bus.refuse(message, tunnelError("AccessDenied"),
                                QStringLiteral("The caller's user could not be determined."));
        const auto input = qdbus_cast<QVariantMap>(arguments.at(0));
        const auto settings = ProfileStore::acceptedSettings(input);
        if (!settings)
            return m_bus.refuse(message, tunnelError("ConfigurationInvalid"),
                                QStringLiteral("The VPN configuration is invalid."));
        // Read from the input because acceptedSettings() leaves the id out. An empty or missing id
        // means a new profile.
        const auto id = input.value(QStringLiteral("id")).toString();
        if (!id.isEmpty()) {
            if (auto* profile = m_store.find(id)) {
                if (profile->owner != *uid)
                    return m_bus.refuse(message, tunnelError("AccessDenied"),
                                        QStringLiteral("The VPN configuration belongs to another user."));
                // The new settings replace the old ones as a whole, so a key the caller left out
                // is gone. Status and generation stay, so a running tunnel keeps running.
                profile->settings = *settings;
                m_store.save();
                return m_bus.reply(message, {profile->id});
            }
            // Saving under an id that is gone would bring back a profile that was removed.
            return m_bus.refuse(message, tunnelError("ConfigurationUnknown"),
                                QStringLiteral("There is no VPN configuration with this id."));
        }
        // Only new profiles meet this limit, as an update has returned above: with 255 owned the
        // next is added, with 256 it is refused.
        if (m_store.ownedBy(*uid) >= maximumProfilesPerUser)
            return m_bus.refuse(message, tunnelError("ConfigurationReadWriteFailed"),
                                QStringLiteral("Too many VPN configurations."));
        return m_bus.reply(message, {m_store.add(*uid, *settings)});
    }
    if (member == QLatin1String("LoadProfile") && signature == QLatin1String("s")) {
        if (auto* profile = ownedProfile(message, arguments.at(0).toString()))
            m_bus.reply(message, {ProfileStore::describe(*profile)});
        return;
    }
    if (member == QLatin1String("RemoveProfile") && signature == QLatin1String("s")) {
        auto* profile = ownedProfile(message, arguments.at(0).toString());
        if (!profile)
            return;
        // Copied because remove() erases the very element that profile->id belongs to.
        const auto id = profile->id;
        // Removing a connected profile signals disconnected and then invalid. Both must come
        // before remove(), while the profile still exists; steps planned earlier find no profile
        // with this id and do nothing.
        if (profile->status != VPNStatus::disconnected && profile->status != VPNStatus::invalid)
            m_transitions.set(*profile, VPNStatus::disconnected);
        m_transitions.set(*profile, VPNStatus::invalid);
        m_store.remove(id);
        return m_bus.reply(message);
    }
    m_bus.refuse(message, invalidArgs, QStringLiteral("Unknown method or arguments."));
}

void TunnelSimulator::handleTunnel(const QDBusMessage& message)
{
    const auto member = message.member();
    const auto signature = message.signature();
    const auto arguments = message.arguments();

    if (member == QLatin1String("Start") && signature == QLatin1String("sa{ss}")) {
        auto* profile = ownedProfile(message, arguments.at(0).toString());
        if (!profile)
            return;
        const auto options = qdbus_cast<QMap<QString, QString>>(arguments.at(1));
        // The size limit holds for each key and each value alone, not for their sum.
        if (options.size() > maximumOptions ||
            std::any_of(options.begin(), options.end(),
                        [](const QString& v) { return v.size() > ProfileStore::maximumOptionSize; }) ||
            std::any_of(options.keyBegin(), options.keyEnd(),
                        [](const QString& k) { return k.size() > ProfileStore::maximumOptionSize; }))
            return m_bus.refuse(message, tunnelError("ConfigurationInvalid"),
                                QStringLiteral("The start options are too large."));
        // A profile saved without the enabled key counts as disabled, since a missing value
        // converts to false.
        if (!profile->settings.value(enabledKey).toBool())
            return m_bus.refuse(message, tunnelError("ConfigurationDisabled"),
                                QStringLiteral("The VPN configuration is disabled."));
        if (!m_behaviour.refuseStart.isEmpty())
            return m_bus.refuse(message, tunnelError("ConnectionFailed"), m_behaviour.refuseStart);
        const bool signOut = options.value(QStringLiteral("sign_out")) == QLatin1String("1");
        // Written after the checks above, so a refused start leaves no entry, while a start of a
        // tunnel already running does.
        m_journal.append(signOut ? QStringLiteral("start sign_out") : QStringLiteral("start"));
        // A plain start of a running tunnel succeeds without a restart(), so a connect step
        // already planned still takes place.
        if (isRunning(profile->status)) {
            if (!signOut)
                return m_bus.reply(message);
            // A running provider signs the device out at once and stops by itself.
            m_status.setSignedIn(false);
            // restart() must come before disconnectLater(), which remembers the generation it
            // finds; in the other order the planned step would be dropped as outdated.
            m_transitions.restart(*profile, VPNStatus::disconnecting);
            m_bus.reply(message);
            m_transitions.disconnectLater(*profile);
            return;
        }
        // The new status goes out before the reply, so a caller that sees the start accepted
        // never reads the old status afterwards.
        m_transitions.restart(*profile, VPNStatus::connecting);
        m_bus.reply(message);
        if (signOut) {
            // Sign the device out, then stop without being asked.
            m_status.setSignedIn(false);
            // With the default delays the client sees connecting at once, disconnecting after 150
            // ms and disconnected 50 ms later.
            m_transitions.stopLater(*profile);
        } else {
            // The presence of the key is enough; its value is neither read nor kept.
            if (options.contains(QStringLiteral("device_token")))
                m_status.setSignedIn(true);
            m_transitions.connectLater(*profile);
        }
        return;
    }
    if (member == QLatin1String("Stop") && signature == QLatin1String("s")) {
        auto* profile = ownedProfile(message, arguments.at(0).toString());
        if (!profile)
            return;
        m_journal.append(QStringLiteral("stop"));
        // A tunnel that is already disconnecting keeps its planned step, so a second Stop doesn't
        // prolong the wait.
        if (!isRunning(profile->status))
            return m_bus.reply(message);
        // The new generation cancels a pending connect. With the default delays, a Stop 60 ms
        // after Start gives disconnected at 110 ms, and the connect step due at 150 ms does
        // nothing.
        m_transitions.restart(*profile, VPNStatus::disconnecting);
        m_bus.reply(message);
        m_transitions.disconnectLater(*profile);
        return;
    }
    if (member == QLatin1String("GetStatus") && signature == QLatin1String("s")) {
        if (auto* profile = ownedProfile(message, arguments.at(0).toString()))
            m_bus.reply(message, {uint(profile->status)});
        return;
    }
    // Both methods take the same arguments; the command handler looks at the member again to
    // choose the size limit and the form of the answer.
    if ((member == QLatin1String("SendMessage") || member == QLatin1String("SendMessageToFile")) &&
        signature == QLatin1String("say")) {
        auto* profile = ownedProfile(message, arguments.at(0).toString());
        if (!profile)
            return;
        const auto bytes = arguments.at(1).toByteArray();
        if (bytes.size() > maximumMessage)
            return m_bus.refuse(message, tunnelError("MessageRefused"),
                                QStringLiteral("The message is too large."));
        // Connecting and reasserting count as running too, so commands are answered before the
        // tunnel is connected.
        if (!isRunning(profile->status))
            return m_bus.refuse(message, tunnelError("MessageRefused"),
                                QStringLiteral("The tunnel is not running."));
        return m_commands.handle(message, bytes);
    }
    m_bus.refuse(message, invalidArgs, QStringLiteral("Unknown method or arguments."));
}

void TunnelSimulator::handleSimulator(const QDBusMessage& message)
{
    // The caller must have the same user id as this process; an unknown user is refused as well.
    const auto uid = m_bus.callerUid(message);
    if (!uid || *uid != ::getuid())
        return m_bus.refuse(message, tunnelError("AccessDenied"),
                            QStringLiteral("Only the simulator's own user may drive it."));
    const auto member = message.member();
    const auto signature = message.signature();
    const auto arguments = message.arguments();

    if (member == QLatin1String("Configure") && signature == QLatin1String("ss")) {
        const auto key = arguments.at(0).toString();
        if (!m_behaviour.set(key, arguments.at(1).toString()))
            return m_bus.refuse(message, invalidArgs, QStringLiteral("Unknown setting or value."));
        // Other settings are read from m_behaviour when they are needed, but the device count is
        // held by m_status and has to be handed on.
        if (key == QLatin1String("devices") && m_behaviour.devices >= 0)
            m_status.setGeneratedDevices(m_behaviour.devices);
        return m_bus.reply(message);
    }
    if (member == QLatin1String("Approve") && signature.isEmpty()) {
        // The reply goes out first, ahead of whatever approve() sends for the waiting requests.
        m_bus.reply(message);
        m_activations.approve();
        return;
    }
    if (member == QLatin1String("Journal") && signature.isEmpty())
        return m_bus.reply(message, {m_journal});
    if (member == QLatin1String("Reassert") && signature == QLatin1String("s")) {
        auto* profile = ownedProfile(message, arguments.at(0).toString());
        if (!profile)
            return;
        m_bus.reply(message);
        // The call succeeds in other states too, but has no effect there.
        if (profile->status != VPNStatus::connected)
            return;
        // Plays a short loss of connection: reasserting at once, then connected again after the
        // connect delay, unless a Stop raises the generation first.
        m_transitions.restart(*profile, VPNStatus::reasserting);
        m_transitions.connectLater(*profile);
        return;
    }
    m_bus.refuse(message, invalidArgs, QStringLiteral("Unknown method or arguments."));
}

} // namespace tarvelock
