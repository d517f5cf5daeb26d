/*
 * Plays a VPN service as a single virtual D-Bus object. Qt passes method calls to handleMessage,
 * which picks one of four handlers by interface; these answer through reply or refuse, at once or
 * from a timer on the event loop. Profiles are tied to the user id of their creator and written to
 * profiles.json when they change. Status changes go through setStatus, which signals them, and
 * delayed ones through later, where a generation count voids outdated steps. Activations wait in
 * m_activations for an answer from their caller or an approval. Call start once after
 * construction.
 */
#include "TunnelSimulator.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tarvelock {

namespace {

QString tunnelError(const char* name)
{
    return QStringLiteral("world.orvane.tarvelock.tunnel.Error.") + QLatin1String(name);
}

QString extensionError(const char* name)
{
    return QStringLiteral("world.orvane.tarvelock.tunnel.ExtensionError.") + QLatin1String(name);
}

const QString invalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

constexpr qsizetype maximumMessage = 1024 * 1024;
constexpr int maximumOptions = 64;
// Counted in characters. For a start option it limits each key and each value, for a profile's
// settings the sum of all keys and values.
constexpr qsizetype maximumOptionSize = 64 * 1024;
constexpr std::size_t maximumProfilesPerUser = 256;

// Reasserting counts as running, so messages and Stop still work while the tunnel recovers.
// Disconnecting does not, so a second Stop changes nothing and a Start may begin anew.
bool isRunning(VPNStatus status)
{
    return status == VPNStatus::connecting || status == VPNStatus::connected ||
           status == VPNStatus::reasserting;
}

// The interface elements of an introspection document, without its <node> wrapper.
QString interfacesOf(const QString& document)
{
    // Takes the text from the first interface element up to the closing tag of the outermost node;
    // a document that lacks either gives an empty string.
    const auto begin = document.indexOf(QLatin1String("<interface"));
    const auto end = document.lastIndexOf(QLatin1String("</node>"));
    if (begin < 0 || end < begin)
        return {};
    return document.mid(begin, end - begin);
}

} // namespace

TunnelSimulator::TunnelSimulator(QDBusConnection bus, QString stateDirectory, SimulatedStatus status,
                                 SimulatorBehaviour behaviour)
    : m_bus(std::move(bus))
    , m_stateDirectory(std::move(stateDirectory))
    , m_status(std::move(status))
    , m_behaviour(std::move(behaviour))
{
    // ListProfiles answers with a list of maps, which Qt D-Bus can marshal only after the type has
    // been registered.
    qDBusRegisterMetaType<QList<QVariantMap>>();
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QFile contract(QStringLiteral(":/tunnel-sim/world.orvane.tarvelock.tunnel.xml"));
    QFile simulator(QStringLiteral(":/tunnel-sim/simulator.xml"));
    // Without both resources the introspection text stays empty, but calls are still served, since
    // handleMessage does not consult it.
    if (contract.open(QIODevice::ReadOnly) && simulator.open(QIODevice::ReadOnly))
        m_introspection =
            interfacesOf(QString::fromUtf8(contract.readAll())) + QString::fromUtf8(simulator.readAll());
    // A negative count leaves the number of generated devices to the scenario.
    if (m_behaviour.devices >= 0)
        m_status.setGeneratedDevices(m_behaviour.devices);
    // The watcher starts with no names; keepActivation adds a caller once one of its requests has
    // to wait.
    m_callers.setConnection(m_bus);
    m_callers.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&m_callers, &QDBusServiceWatcher::serviceUnregistered, this, &TunnelSimulator::callerLeft);
}

// The saved state is loaded first, so the first call already finds the profiles. The object is
// registered before the name, so a client that sees the name appear also finds the object. On
// failure the reason goes to problem, which must not be null.
bool TunnelSimulator::start(QString* problem)
{
    load();
    if (!m_bus.registerVirtualObject(objectPath, this, QDBusConnection::SingleNode)) {
        *problem = QStringLiteral("cannot register the object: ") + m_bus.lastError().message();
        return false;
    }
    if (!m_bus.registerService(serviceName)) {
        *problem = QStringLiteral("cannot own the name: ") + m_bus.lastError().message();
        return false;
    }
    return true;
}

QString TunnelSimulator::introspect(const QString&) const
{
    return m_introspection;
}

// True tells Qt that the call is taken care of, so from then on a handler owes the caller a reply
// or an error on each of its paths. Other interfaces, and calls that name none, are left to Qt.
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
        handleExtension(message);
    else if (interface == simulatorInterface)
        handleSimulator(message);
    else
        return false;
    return true;
}

void TunnelSimulator::reply(const QDBusMessage& message, const QVariantList& arguments)
{
    // The handlers give the same two values, a flag and bytes, for both message methods. The file
    // form is made here, so they need not build it themselves.
    if (message.member() == QLatin1String("SendMessageToFile") && arguments.size() == 2)
        return replyWithFile(message, arguments.at(0).toBool(), arguments.at(1).toByteArray());
    m_bus.send(message.createReply(arguments));
}

// Answers with a descriptor of a sealed memory file instead of a byte array. A size above that of
// the bytes makes the file longer than its content; such a file is not remembered for reuse.
void TunnelSimulator::replyWithFile(const QDBusMessage& message, bool hasReply, const QByteArray& bytes,
                                    qsizetype size)
{
    // The file sent last is sealed and so still holds its bytes: an unchanged answer is that
    // file again, which a client may take for the reply it read from it before.
    const bool plain = size <= bytes.size();
    // Comparing the pointers first spares a byte comparison when the status is unchanged, since
    // QByteArray copies share one buffer. m_sentBytes holds on to that buffer, so an equal pointer
    // and size cannot belong to newer content.
    if (plain && m_sentFile.isValid() && m_sentHadReply == hasReply &&
        ((m_sentBytes.constData() == bytes.constData() && m_sentBytes.size() == bytes.size()) ||
         m_sentBytes == bytes)) {
        m_bus.send(message.createReply({hasReply, QVariant::fromValue(m_sentFile)}));
        return;
    }
    // Sealing must be allowed at creation, or adding the seals further down would fail.
    const int fd = ::memfd_create("tarvelock-reply", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return refuse(message, tunnelError("MessageRefused"),
                      QStringLiteral("No memory file for the answer."));
    qsizetype written = 0;
    // A write may take only part of the bytes, so it continues from where the last one ended. An
    // error or a write of zero leaves the loop, and the length check below then refuses.
    while (written < bytes.size()) {
        const auto n = ::write(fd, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    // A larger size leaves a hole behind the bytes, which takes no memory.
    if (written == bytes.size() && size > written && ::ftruncate(fd, off_t(size)) == 0)
        written = size;
    // Sealed, so the reader can trust that the file no longer changes under it.
    ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    // Measured against the larger of the two sizes, so a short write and a failed extension both
    // end here.
    if (written != std::max(size, bytes.size())) {
        ::close(fd);
        return refuse(message, tunnelError("MessageRefused"),
                      QStringLiteral("The answer could not be written."));
    }
    // The Qt object duplicates the descriptor, so the original has to be closed here or each
    // answer would leak one.
    const QDBusUnixFileDescriptor file(fd);
    ::close(fd);
    // The last plain answer is kept with its flag and bytes for the comparison at the top.
    if (plain) {
        m_sentFile = file;
        m_sentBytes = bytes;
        m_sentHadReply = hasReply;
    }
    m_bus.send(message.createReply({hasReply, QVariant::fromValue(file)}));
}

void TunnelSimulator::refuse(const QDBusMessage& message, const QString& name, const QString& text)
{
    m_bus.send(message.createErrorReply(name, text));
}

// Asks the bus which user owns the calling connection, rather than relying on anything in the
// message. No value means that the bus could not tell, for instance because the caller has already
// gone.
std::optional<uint> TunnelSimulator::callerUid(const QDBusMessage& message)
{
    // Unique names are never reused on a bus, so a cached answer stays right.
    const auto sender = message.service();
    const auto found = m_uids.constFind(sender);
    if (found != m_uids.constEnd())
        return *found;
    // This blocks until the bus answers. Failures are not cached, so the next call from that
    // sender asks again.
    const QDBusReply<uint> uid = m_bus.interface()->serviceUid(sender);
    if (!uid.isValid())
        return std::nullopt;
    m_uids.insert(sender, uid.value());
    return uid.value();
}

// A null result means that the refusal has already been sent, so the calling code must return
// without answering again. The pointer leads into m_profiles and holds only until a profile is
// added or removed.
TunnelSimulator::Profile* TunnelSimulator::ownedProfile(const QDBusMessage& message, const QString& id)
{
    const auto uid = callerUid(message);
    if (!uid) {
        refuse(message, tunnelError("AccessDenied"),
               QStringLiteral("The caller's user could not be determined."));
        return nullptr;
    }
    for (auto& profile : m_profiles) {
        if (profile.id != id)
            continue;
        // A foreign profile and an unknown id get different errors, so a client can tell a
        // configuration it may not touch from one that is gone.
        if (profile.owner != *uid) {
            refuse(message, tunnelError("AccessDenied"),
                   QStringLiteral("The VPN configuration belongs to another user."));
            return nullptr;
        }
        return &profile;
    }
    refuse(message, tunnelError("ConfigurationUnknown"),
           QStringLiteral("There is no VPN configuration with this id."));
    return nullptr;
}

// The id and the status are inserted last and replace settings of the same name, so a client sees
// the current values.
QVariantMap TunnelSimulator::describe(const Profile& profile) const
{
    auto map = profile.settings;
    map.insert(idKey, profile.id);
    map.insert(statusKey, uint(profile.status));
    return map;
}

// Returns the settings to store, or nothing if a single entry is unfit. Known keys must have
// exactly the listed type; other keys may hold a string, a flag or a number, but no list or map.
std::optional<QVariantMap> TunnelSimulator::acceptedSettings(const QVariantMap& input) const
{
    static const QHash<QString, QMetaType::Type> known = {
        {protocolKey, QMetaType::QString}, {providerKey, QMetaType::QString},
        {serverKey, QMetaType::QString},   {includeKey, QMetaType::Bool},
        {excludeKey, QMetaType::Bool},     {descriptionKey, QMetaType::QString},
        {enabledKey, QMetaType::Bool},
    };
    QVariantMap settings;
    qsizetype size = 0;
    for (auto it = input.begin(); it != input.end(); ++it) {
        const auto& key = it.key();
        // A client may send back the map it got from LoadProfile: the id and the status are passed
        // over instead of being stored as settings.
        if (key == idKey || key == statusKey)
            continue;
        const auto type = QMetaType::Type(it.value().metaType().id());
        const auto expected = known.constFind(key);
        if (expected != known.constEnd()) {
            if (type != *expected)
                return std::nullopt;
        } else if (type != QMetaType::QString && type != QMetaType::Bool && type != QMetaType::Int &&
                   type != QMetaType::UInt && type != QMetaType::LongLong && type != QMetaType::ULongLong &&
                   type != QMetaType::Double) {
            return std::nullopt;
        }
        // The value counts by its text form, so a flag that is true under a key of 4 letters adds
        // 8.
        size += key.size() + it.value().toString().size();
        settings.insert(key, it.value());
    }
    if (settings.size() > 64 || size > maximumOptionSize)
        return std::nullopt;
    return settings;
}

void TunnelSimulator::handleProfiles(const QDBusMessage& message)
{
    // Name and signature are matched together below, so the arguments read in a branch exist and
    // have the expected type. A known name with other arguments falls through to the refusal at
    // the end. The other handlers work the same way.
    const auto member = message.member();
    const auto signature = message.signature();
    const auto arguments = message.arguments();

    if (member == QLatin1String("ListProfiles") && signature.isEmpty()) {
        const auto uid = callerUid(message);
        if (!uid)
            return refuse(message, tunnelError("AccessDenied"),
                          QStringLiteral("The caller's user could not be determined."));
        QList<QVariantMap> list;
        for (const auto& profile : m_profiles) {
            if (profile.owner == *uid)
                list.append(describe(profile));
        }
        if (m_behaviour.listDelayMs <= 0)
            return reply(message, {QVariant::fromValue(list)});
        // The list was built before the wait, so a delayed answer shows the profiles as they were
        // when the call came in.
        QTimer::singleShot(m_behaviour.listDelayMs, this,
                           [this, message, list] { reply(message, {QVariant::fromValue(list)}); });
        return;
    }
    if (member == QLatin1String("SaveProfile") && signature == QLatin1String("a{sv}")) {
        const auto uid = callerUid(message);
        if (!uid)
            return refuse(message, tunnelError("AccessDenied"),
                          QStringLiteral("The caller's user could not be determined."));
        const auto input = qdbus_cast<QVariantMap>(arguments.at(0));
        const auto settings = acceptedSettings(input);
        if (!settings)
            return refuse(message, tunnelError("ConfigurationInvalid"),
                          QStringLiteral("The VPN configuration is invalid."));
        // An empty or absent id asks for a new profile, any other id for a change to an existing
        // one.
        const auto id = input.value(QStringLiteral("id")).toString();
        if (!id.isEmpty()) {
            for (auto& profile : m_profiles) {
                if (profile.id != id)
                    continue;
                if (profile.owner != *uid)
                    return refuse(message, tunnelError("AccessDenied"),
                                  QStringLiteral("The VPN configuration belongs to another user."));
                // The settings are replaced as a whole, so a key left out of the call is gone
                // afterwards. Status and generation stay, and a running tunnel keeps running.
                profile.settings = *settings;
                save();
                return reply(message, {profile.id});
            }
            // Saving under an id that is gone would bring back a profile that was removed.
            return refuse(message, tunnelError("ConfigurationUnknown"),
                          QStringLiteral("There is no VPN configuration with this id."));
        }
        // Only the caller's own profiles count towards the limit of 256, so one user cannot use up
        // another's share. Changing an existing profile is not limited.
        const auto owned = std::count_if(m_profiles.begin(), m_profiles.end(),
                                         [&](const auto& p) { return p.owner == *uid; });
        if (std::size_t(owned) >= maximumProfilesPerUser)
            return refuse(message, tunnelError("ConfigurationReadWriteFailed"),
                          QStringLiteral("Too many VPN configurations."));
        Profile profile;
        // The counter is written along with the profiles, so the id of a removed profile is not
        // handed out again after a restart.
        profile.id = QStringLiteral("profile-%1").arg(m_nextID++);
        profile.owner = *uid;
        profile.settings = *settings;
        m_profiles.push_back(profile);
        save();
        return reply(message, {profile.id});
    }
    if (member == QLatin1String("LoadProfile") && signature == QLatin1String("s")) {
        if (auto* profile = ownedProfile(message, arguments.at(0).toString()))
            reply(message, {describe(*profile)});
        return;
    }
    if (member == QLatin1String("RemoveProfile") && signature == QLatin1String("s")) {
        auto* profile = ownedProfile(message, arguments.at(0).toString());
        if (!profile)
            return;
        // Copied because remove_if shifts the elements, after which the pointer may lead to a
        // different profile.
        const auto id = profile->id;
        // A tunnel that is up or on its way down first signals disconnected and then invalid, so a
        // client sees the tunnel end before its configuration goes. Delayed steps still pending
        // find no profile with this id and do nothing.
        if (profile->status != VPNStatus::disconnected && profile->status != VPNStatus::invalid)
            setStatus(*profile, VPNStatus::disconnected);
        setStatus(*profile, VPNStatus::invalid);
        m_profiles.erase(
            std::remove_if(m_profiles.begin(), m_profiles.end(), [&](const auto& p) { return p.id == id; }),
            m_profiles.end());
        save();
        return reply(message);
    }
    refuse(message, invalidArgs, QStringLiteral("Unknown method or arguments."));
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
        // Keys and values are checked separately, so one long key is refused just like one long
        // value. Nothing has changed yet at this point.
        if (options.size() > maximumOptions ||
            std::any_of(options.begin(), options.end(),
                        [](const QString& v) { return v.size() > maximumOptionSize; }) ||
            std::any_of(options.keyBegin(), options.keyEnd(),
                        [](const QString& k) { return k.size() > maximumOptionSize; }))
            return refuse(message, tunnelError("ConfigurationInvalid"),
                          QStringLiteral("The start options are too large."));
        if (!profile->settings.value(enabledKey).toBool())
            return refuse(message, tunnelError("ConfigurationDisabled"),
                          QStringLiteral("The VPN configuration is disabled."));
        // The configured failure comes after the checks of owner, options and enabled flag, so
        // those keep their own errors.
        if (!m_behaviour.refuseStart.isEmpty())
            return refuse(message, tunnelError("ConnectionFailed"), m_behaviour.refuseStart);
        const bool signOut = options.value(QStringLiteral("sign_out")) == QLatin1String("1");
        // Written once the start has passed the checks above, so refused starts leave no trace in
        // the journal.
        m_journal.append(signOut ? QStringLiteral("start sign_out") : QStringLiteral("start"));
        if (isRunning(profile->status)) {
            // Starting a tunnel that already runs succeeds without a signal or a new generation,
            // so a pending step to connected still happens.
            if (!signOut)
                return reply(message);
            // A running provider signs the device out at once and stops by itself.
            m_status.setSignedIn(false);
            // Voids a step to connected that may still be waiting; otherwise it could bring the
            // tunnel back up while it is stopping.
            ++profile->generation;
            setStatus(*profile, VPNStatus::disconnecting);
            reply(message);
            later(m_behaviour.stopDelayMs, *profile,
                  [this](Profile& p) { setStatus(p, VPNStatus::disconnected); });
            return;
        }
        // The new status goes out before the reply, so a caller that sees the start accepted
        // never reads the old status afterwards.
        ++profile->generation;
        setStatus(*profile, VPNStatus::connecting);
        reply(message);
        if (signOut) {
            // Sign the device out, then stop without being asked.
            m_status.setSignedIn(false);
            // With the default delays this goes from connecting at 0 ms to disconnecting at 150
            // and disconnected at 200. The inner step takes over the same generation, so a new
            // Start in between voids it.
            later(m_behaviour.connectDelayMs, *profile, [this](Profile& p) {
                setStatus(p, VPNStatus::disconnecting);
                later(m_behaviour.stopDelayMs, p,
                      [this](Profile& q) { setStatus(q, VPNStatus::disconnected); });
            });
        } else {
            // The presence of the key is enough; its value is neither checked nor kept.
            if (options.contains(QStringLiteral("device_token")))
                m_status.setSignedIn(true);
            later(m_behaviour.connectDelayMs, *profile,
                  [this](Profile& p) { setStatus(p, VPNStatus::connected); });
        }
        return;
    }
    if (member == QLatin1String("Stop") && signature == QLatin1String("s")) {
        auto* profile = ownedProfile(message, arguments.at(0).toString());
        if (!profile)
            return;
        // Logged even if the tunnel is not running, in which case the call succeeds and changes
        // nothing.
        m_journal.append(QStringLiteral("stop"));
        if (!isRunning(profile->status))
            return reply(message);
        // With the default delays, a Start at 0 ms and a Stop at 100 have two steps due at 150.
        // The raised generation voids the one to connected, and the one to disconnected runs.
        ++profile->generation;
        setStatus(*profile, VPNStatus::disconnecting);
        reply(message);
        later(m_behaviour.stopDelayMs, *profile,
              [this](Profile& p) { setStatus(p, VPNStatus::disconnected); });
        return;
    }
    if (member == QLatin1String("GetStatus") && signature == QLatin1String("s")) {
        if (auto* profile = ownedProfile(message, arguments.at(0).toString()))
            reply(message, {uint(profile->status)});
        return;
    }
    // The two methods share all checks and differ in how the answer travels, which reply decides
    // by the member name.
    if ((member == QLatin1String("SendMessage") || member == QLatin1String("SendMessageToFile")) &&
        signature == QLatin1String("say")) {
        auto* profile = ownedProfile(message, arguments.at(0).toString());
        if (!profile)
            return;
        const auto bytes = arguments.at(1).toByteArray();
        if (bytes.size() > maximumMessage)
            return refuse(message, tunnelError("MessageRefused"),
                          QStringLiteral("The message is too large."));
        // A connecting or reasserting tunnel takes messages too; one that is disconnecting does
        // not.
        if (!isRunning(profile->status))
            return refuse(message, tunnelError("MessageRefused"),
                          QStringLiteral("The tunnel is not running."));
        return handleCommand(message, *profile, bytes);
    }
    refuse(message, invalidArgs, QStringLiteral("Unknown method or arguments."));
}

// The profile goes unused: there is one m_status for the whole simulator, so a command sent
// through one profile also shows in the status read through another.
void TunnelSimulator::handleCommand(const QDBusMessage& message, Profile&, const QByteArray& bytes)
{
    const auto document = QJsonDocument::fromJson(bytes);
    const auto command = document.object();
    const auto name = command.value(QStringLiteral("cmd"));
    // Bytes that are not valid JSON also end here, since parsing them gives a document that is no
    // object.
    if (!document.isObject() || !name.isString())
        return refuse(message, tunnelError("MessageRefused"),
                      QStringLiteral("The message is not a command."));
    // The flag says that there is no answer, which differs from an answer of zero bytes.
    const auto noData = QVariantList{false, QByteArray()};
    // The command's name only: the other keys may carry credentials.
    m_journal.append(QStringLiteral("command ") + name.toString().left(64));

    if (name == QLatin1String("status")) {
        const bool toFile = message.member() == QLatin1String("SendMessageToFile");
        QVariantList answer;
        switch (m_behaviour.reply) {
        case SimulatorBehaviour::Reply::none:
            answer = noData;
            break;
        case SimulatorBehaviour::Reply::garbage:
            // Looks like a status at its start but breaks off inside the first device, so a
            // client's parser has to fail.
            answer = {true, QByteArray("{\"state\":\"Running\",\"devices\":[{")};
            break;
        case SimulatorBehaviour::Reply::normal:
            // The bound depends on the way the bytes travel, so devices are left out according to
            // the room that way offers.
            answer = {true, m_status.encode(toFile ? maximumFileReplySize : maximumBusReplySize)};
            break;
        case SimulatorBehaviour::Reply::oversized:
            // One byte more than a reply may hold: a file of that size, or an array.
            if (toFile)
                return replyWithFile(message, true, QByteArrayLiteral("{"), maximumFileReplySize + 1);
            answer = {true, QByteArray(maximumBusReplySize + 1, ' ')};
            break;
        }
        if (m_behaviour.replyDelayMs <= 0)
            return reply(message, answer);
        // The answer was encoded before the wait and is captured by value, so changes made in the
        // meantime do not show in it.
        QTimer::singleShot(m_behaviour.replyDelayMs, this,
                           [this, message, answer] { reply(message, answer); });
        return;
    }
    if (name == QLatin1String("allow_incoming")) {
        const auto allow = command.value(QStringLiteral("allow"));
        // A missing key fails this check as well, so the switch does not fall back to false by
        // accident.
        if (!allow.isBool())
            return refuse(message, tunnelError("MessageRefused"),
                          QStringLiteral("\"allow\" must be a boolean."));
        m_status.setAllowIncoming(allow.toBool());
        return reply(message, noData);
    }
    if (name == QLatin1String("sign_out")) {
        m_status.setSignedIn(false);
        return reply(message, noData);
    }
    if (name == QLatin1String("token")) {
        // Stops at the first key that is missing or not a string and names it. The sign-in state
        // changes only after all three have passed.
        for (const auto* key : {"panel_url", "device_id", "device_token"}) {
            if (!command.value(QLatin1String(key)).isString())
                return refuse(message, tunnelError("MessageRefused"),
                              QStringLiteral("The token command lacks %1.").arg(QLatin1String(key)));
        }
        // The engine would take these credentials; the simulator only counts the device as
        // signed in again and keeps nothing.
        m_status.setSignedIn(true);
        return reply(message, noData);
    }
    // An unknown command has already been written to the journal by now, so a test can see what
    // was sent.
    refuse(message, tunnelError("MessageRefused"), QStringLiteral("Unknown command."));
}

// An activation passes up to two halts: a question to its caller if another version is installed,
// then an approval by the simulator's user. It ends with a Finished or a Failed signal that
// carries the request id.
void TunnelSimulator::handleExtension(const QDBusMessage& message)
{
    const auto member = message.member();
    const auto signature = message.signature();
    const auto arguments = message.arguments();

    if (member == QLatin1String("Activate") && signature == QLatin1String("sss")) {
        // The call brings request, identifier and version in this order. The caller's bus name is
        // kept with them, to check later who answers and to notice when it leaves.
        Activation activation{arguments.at(0).toString(), arguments.at(2).toString(), message.service()};
        const auto identifier = arguments.at(1).toString();
        // The signals go to every connection on the bus, so a pending request's id is no secret;
        // another caller must not be able to answer for it or make it fail.
        if (std::any_of(m_activations.begin(), m_activations.end(),
                        [&](const auto& a) { return a.request == activation.request; }))
            return refuse(message, invalidArgs, QStringLiteral("The request id is already in use."));
        reply(message);
        // The answers follow the reply, in a later turn, as a real installation would.
        QTimer::singleShot(0, this, [this, activation, identifier] {
            // The checks run when the timer fires, so they see the settings and the installed
            // version of that moment. An unknown identifier is reported ahead of the configured
            // failure.
            if (identifier != serviceName)
                return failActivation(
                    activation.request, extensionError("ExtensionNotFound"),
                    QStringLiteral("No system extension has the identifier %1.").arg(identifier));
            if (!m_behaviour.failActivation.isEmpty())
                return failActivation(activation.request, extensionError("ValidationFailed"),
                                      m_behaviour.failActivation);
            // With "1.0" installed, a request for "1.1" asks the caller first, while another
            // request for "1.0" goes straight on, as does a first installation.
            if (!m_installedVersion.isEmpty() && m_installedVersion != activation.version) {
                keepActivation(activation);
                signal(extensionInterface, QStringLiteral("ReplacementRequested"),
                       {activation.request, m_installedVersion, activation.version});
                return;
            }
            proceedToApproval(activation);
        });
        return;
    }
    if (member == QLatin1String("AnswerReplacement") && signature == QLatin1String("su")) {
        const auto request = arguments.at(0).toString();
        const auto action = arguments.at(1).toUInt();
        // A request that already waits for approval is left out, so a second answer to the same
        // question cannot skip the approval.
        const auto found = std::find_if(m_activations.begin(), m_activations.end(), [&](const auto& a) {
            return a.request == request && a.caller == message.service() && !a.waitsForApproval;
        });
        // Only the connection that asked may answer, and only while its question stands.
        if (found == m_activations.end())
            return refuse(message, tunnelError("AccessDenied"),
                          QStringLiteral("No replacement question of this caller has that id."));
        reply(message);
        // Copied because erasing the entry ends the iterator's life. It is erased first since
        // proceedToApproval may add the request again, this time as waiting for approval.
        const auto activation = *found;
        m_activations.erase(found);
        // Just the value 1 accepts the replacement; any other number declines it.
        if (action == 1)
            proceedToApproval(activation);
        else
            failActivation(request, extensionError("RequestCanceled"),
                           QStringLiteral("The replacement was declined."));
        return;
    }
    refuse(message, invalidArgs, QStringLiteral("Unknown method or arguments."));
}

void TunnelSimulator::handleSimulator(const QDBusMessage& message)
{
    // Checked ahead of all methods here, the journal included. A caller whose user cannot be
    // determined is turned away too.
    const auto uid = callerUid(message);
    if (!uid || *uid != ::getuid())
        return refuse(message, tunnelError("AccessDenied"),
                      QStringLiteral("Only the simulator's own user may drive it."));
    const auto member = message.member();
    const auto signature = message.signature();
    const auto arguments = message.arguments();

    if (member == QLatin1String("Configure") && signature == QLatin1String("ss")) {
        const auto key = arguments.at(0).toString();
        if (!m_behaviour.set(key, arguments.at(1).toString()))
            return refuse(message, invalidArgs, QStringLiteral("Unknown setting or value."));
        // The count is passed on to the status here. The other settings need no such step, since
        // they are read from m_behaviour at the moment they are used.
        if (key == QLatin1String("devices") && m_behaviour.devices >= 0)
            m_status.setGeneratedDevices(m_behaviour.devices);
        return reply(message);
    }
    if (member == QLatin1String("Approve") && signature.isEmpty()) {
        reply(message);
        // Once allowed, the provider stays allowed.
        m_behaviour.requireApproval = false;
        // The waiting requests are moved out first, so none of them is still on the list when its
        // Finished signal goes out. Those with an open replacement question stay and will later
        // pass without approval.
        std::vector<Activation> approved;
        for (auto it = m_activations.begin(); it != m_activations.end();) {
            if (it->waitsForApproval) {
                approved.push_back(*it);
                it = m_activations.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto& activation : approved)
            completeActivation(activation);
        return;
    }
    if (member == QLatin1String("Journal") && signature.isEmpty())
        return reply(message, {m_journal});
    if (member == QLatin1String("Reassert") && signature == QLatin1String("s")) {
        auto* profile = ownedProfile(message, arguments.at(0).toString());
        if (!profile)
            return;
        reply(message);
        // The call has been answered with success by now, so a tunnel that is not connected is
        // left alone without an error.
        if (profile->status != VPNStatus::connected)
            return;
        // The later step returns the tunnel to connected, unless a Stop raises the generation in
        // the meantime.
        ++profile->generation;
        setStatus(*profile, VPNStatus::reasserting);
        later(m_behaviour.connectDelayMs, *profile,
              [this](Profile& p) { setStatus(p, VPNStatus::connected); });
        return;
    }
    refuse(message, invalidArgs, QStringLiteral("Unknown method or arguments."));
}

// Takes a copy, since the approval flag is set on it before it is stored. The caller's original
// keeps its old flag.
void TunnelSimulator::proceedToApproval(Activation activation)
{
    if (!m_behaviour.requireApproval)
        return completeActivation(activation);
    activation.waitsForApproval = true;
    // Stored before the signal goes out, so an approval that follows the signal finds the request.
    keepActivation(activation);
    signal(extensionInterface, QStringLiteral("NeedsApproval"), {activation.request});
}

// The activation may already be dropped again on return, if its caller is gone. The signal that
// follows then concerns a request that is no longer kept.
void TunnelSimulator::keepActivation(const Activation& activation)
{
    m_activations.push_back(activation);
    m_callers.addWatchedService(activation.caller);
    // The caller may have gone between its call and now, before the watch could see it leave.
    if (!m_bus.interface()->isServiceRegistered(activation.caller))
        callerLeft(activation.caller);
}

void TunnelSimulator::callerLeft(const QString& caller)
{
    // Nobody is left to hear the outcome, and the request's id is free for another request.
    m_callers.removeWatchedService(caller);
    // Drops all requests of that connection, both open questions and those waiting for approval.
    std::erase_if(m_activations, [&](const Activation& a) { return a.caller == caller; });
}

// The version is recorded before the signal, so an activation sent in response to Finished is
// compared with the new version.
void TunnelSimulator::completeActivation(const Activation& activation)
{
    m_installedVersion = activation.version;
    save();
    signal(extensionInterface, QStringLiteral("Finished"),
           {activation.request, uint(m_behaviour.finishAfterRestart ? 1 : 0)});
}

void TunnelSimulator::failActivation(const QString& request, const QString& error, const QString& text)
{
    signal(extensionInterface, QStringLiteral("Failed"), {request, error, text});
}

// All status changes after loading pass through here, so a status that stays the same sends no
// signal and one that changes sends exactly one.
void TunnelSimulator::setStatus(Profile& profile, VPNStatus status)
{
    if (profile.status == status)
        return;
    profile.status = status;
    signal(tunnelInterface, QStringLiteral("StatusChanged"), {profile.id, uint(status)});
}

// Runs the step after the delay, provided the profile still exists and its generation is the same
// as now. Code that starts a new course must therefore raise the generation before it calls this.
void TunnelSimulator::later(int milliseconds, const Profile& profile, std::function<void(Profile&)> step)
{
    // Captures the id and not the reference, because m_profiles may move or lose its elements
    // during the wait.
    QTimer::singleShot(milliseconds, this, [this, id = profile.id, generation = profile.generation, step] {
        for (auto& candidate : m_profiles) {
            if (candidate.id == id && candidate.generation == generation)
                return step(candidate);
        }
    });
}

void TunnelSimulator::signal(const QString& interface, const QString& name, const QVariantList& arguments)
{
    auto message = QDBusMessage::createSignal(objectPath, interface, name);
    message.setArguments(arguments);
    m_bus.send(message);
}

// Without a readable file the simulator starts with no profiles and no installed version, as on a
// first run.
void TunnelSimulator::load()
{
    QFile file(QDir(m_stateDirectory).filePath(QStringLiteral("profiles.json")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Malformed content becomes an empty object, so the lookups below fall back to their defaults.
    const auto root = QJsonDocument::fromJson(file.readAll()).object();
    m_installedVersion = root.value(QStringLiteral("installed_version")).toString();
    m_nextID = std::max(1, root.value(QStringLiteral("next_id")).toInt(1));
    for (const auto& entry : root.value(QStringLiteral("profiles")).toArray()) {
        const auto object = entry.toObject();
        Profile profile;
        profile.id = object.value(QStringLiteral("id")).toString();
        // User ids are unsigned 32-bit numbers and can exceed the range of int, so they are stored
        // and read as 64-bit integers.
        profile.owner = uint(object.value(QStringLiteral("owner")).toInteger());
        // Strings and flags keep their type on the way through JSON, but a number may come back as
        // a different numeric type.
        profile.settings = object.value(QStringLiteral("settings")).toObject().toVariantMap();
        // An entry without an id could not be addressed by any call; entries that are not objects
        // are skipped here as well.
        if (!profile.id.isEmpty())
            m_profiles.push_back(profile);
    }
}

// Rewrites the whole state each time. Status and generation are left out, so after a restart
// profiles begin with those of a fresh Profile.
void TunnelSimulator::save() const
{
    QDir().mkpath(m_stateDirectory);
    QJsonArray profiles;
    for (const auto& profile : m_profiles) {
        profiles.append(
            QJsonObject{{QStringLiteral("id"), profile.id},
                        {QStringLiteral("owner"), qint64(profile.owner)},
                        {QStringLiteral("settings"), QJsonObject::fromVariantMap(profile.settings)}});
    }
    const QJsonObject root{{QStringLiteral("installed_version"), m_installedVersion},
                           {QStringLiteral("next_id"), m_nextID},
                           {QStringLiteral("profiles"), profiles}};
    // The data goes to a temporary file that replaces the old one at commit, so a crash halfway
    // leaves the previous state readable.
    QSaveFile file(QDir(m_stateDirectory).filePath(QStringLiteral("profiles.json")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Narrowed before the content is written, since the file holds the settings of all users.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(root).toJson());
    file.commit();
}

} // namespace tarvelock
