/*
 * Runs the client's D-Bus classes, the tray item with its menu and the tunnel provider session,
 * against a dbus-daemon started for each test. SharedBus owns that daemon and the named
 * connections to it, and startAs() launches helper programs on it as this user or as another one,
 * which takes root. run() drives a coroutine to its end and hands back its result or its error.
 * DescriptorProvider answers inside the test process, while the tests about the service's owner
 * start a separate peer program and read from its output which calls reached it. Client, tray item
 * and in-process provider share one event loop, so waiting must never block that loop.
 */
#include "TarvelockCore/Error.h"
#include "TarvelockCore/TaskHandle.h"

#include "platform/linux/DBusStatusNotifierItem.h"
#include "platform/linux/DBusTunnelProviderSession.h"
#include "platform/linux/DBusVPNStatusNotificationCenter.h"
#include "platform/linux/ReplyFile.h"
#include "platform/linux/StatusNotifierTypes.h"
#include "platform/linux/TunnelServiceBus.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QCoroTask>

#include <filesystem>
#include <optional>

#include <csignal>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

using namespace tarvelock;
using tarvelock::test::waitUntil;

namespace {

// Another user, where the test may become one: root runs a process as "nobody".
constexpr uid_t otherUser = 65534;

// A process the test starts ends with the test, even where the test is killed.
void endsWithTheTest(QProcess& process)
{
    // The modifier runs in the child between fork and exec, so it has to be set before start().
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// A bus of the test's own that every user of the machine may join, as a system bus is, and
// that passes up to 1024 file descriptors in a message where the default passes 16.
class SharedBus {
public:
    // The folder is opened to 0755 because another user has to pass through it to reach the
    // socket. If any step fails the address stays empty, which SetUp() checks.
    SharedBus()
    {
        ::chmod(QFile::encodeName(m_folder.path()).constData(), 0755);
        const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        // EXTERNAL takes the caller's user from the socket itself, and that identity is what the
        // tests with a second user rest on. The policy lets any user connect, own names and send,
        // so a refusal seen in a test comes from the client's code and not from the bus.
        file.write(QStringLiteral(R"(<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
  <limit name="max_message_unix_fds">1024</limit>
</busconfig>
)")
                       .arg(m_folder.filePath(QStringLiteral("socket")))
                       .toUtf8());
        file.close();
        endsWithTheTest(m_daemon);
        // With --nofork the daemon stays the direct child, so kill() reaches it. --print-address
        // writes the address to standard output, which the constructor waits for.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                        QStringLiteral("--print-address")});
        // Also ends when the daemon exits or cannot be started, which spares the full ten seconds;
        // the line read is then empty and so is the address.
        if (waitUntil([&] { return m_daemon.canReadLine() || m_daemon.state() == QProcess::NotRunning; },
                      10000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }

    // Qt keeps a connection under its name until it is disconnected, and the tests use names such
    // as "client" again. Without this, a later test would be given the connection to a dead bus.
    ~SharedBus()
    {
        for (const auto& name : std::as_const(m_connections))
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    const QString& address() const { return m_address; }
    QString folder() const { return m_folder.path(); }

    // Remembers the name for the destructor. Names must differ within one SharedBus, since Qt
    // hands back the existing connection for a name it knows.
    QDBusConnection connect(const QString& name)
    {
        m_connections.append(name);
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    // The socket's path comes to 39 characters, well within the 108 bytes Linux allows for one.
    QTemporaryDir m_folder{QStringLiteral("/tmp/tarvelock-shared-bus-XXXXXX")};
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

// Starts `program` as the other user when `asOther`, else as this one, in a home of its own.
void startAs(QProcess& process, bool asOther, const QString& home, const QString& program,
             const QStringList& arguments)
{
    // Starts from the full environment so that PATH still finds the program, then moves the home
    // and XDG folders so that it neither reads nor changes the real user's files.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home);
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home);
    process.setProcessEnvironment(environment);
    endsWithTheTest(process);
    if (!asOther) {
        process.start(program, arguments);
        return;
    }
    // setpriv changes the ids and then becomes the program by exec, so the QProcess still stands
    // for the program itself and kill() reaches it. Clearing the groups drops root's supplementary
    // groups, which would otherwise be kept.
    process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=%1").arg(otherUser),
                                                         QStringLiteral("--regid=%1").arg(otherUser),
                                                         QStringLiteral("--clear-groups"), program} +
                                                 arguments);
}

// Waits through waitUntil() because the program may be calling an object in this very thread; a
// blocking waitForFinished() would keep that object from answering. A program that never started
// also counts as finished, so callers check its exit code or output.
bool finished(QProcess& process)
{
    return waitUntil([&] { return process.state() == QProcess::NotRunning; }, 20000);
}

// Runs a call of the client's to its end and gives what it gave or the error it failed with.
template<typename Result> struct Outcome {
    // Set once the call has ended, either way. After a timeout it is false and both optionals are
    // empty.
    bool finished = false;
    std::optional<Result> result;
    std::optional<Error> error;
};

template<typename Result> Outcome<Result> run(std::function<QCoro::Task<Result>()> call)
{
    // Shared with the coroutine, which may still be running and write to it after the wait below
    // has timed out and this function has returned.
    auto outcome = std::make_shared<Outcome<Result>>();
    TaskHandle::start([outcome, call](CancelToken) -> QCoro::Task<> {
        try {
            outcome->result = co_await call();
        } catch (const Error& error) {
            outcome->error = error;
        }
        // Set last, because the waiting side reads the result and the error as soon as it sees
        // this.
        outcome->finished = true;
    });
    EXPECT_TRUE(waitUntil([&] { return outcome->finished; }, 20000));
    return *outcome;
}

// For calls that return nothing: the result is true if the call came to its end and absent if it
// threw.
Outcome<bool> run(std::function<QCoro::Task<>()> call)
{
    return run<bool>([call]() -> QCoro::Task<bool> {
        co_await call();
        co_return true;
    });
}

// Listing the folder opens one descriptor, which is counted too. That adds the same one to every
// count, so two counts can still be compared.
int openDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

class SharedBusTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        // A home that the other user can write to, inside the bus's folder.
        home = QDir(bus.folder()).filePath(QStringLiteral("home"));
        // Without root the chown that follows changes nothing and the folder stays this user's.
        // That is enough, as the tests that start programs as the other user skip themselves then.
        QDir().mkpath(home);
        ::chown(QFile::encodeName(home).constData(), otherUser, otherUser);
    }

    SharedBus bus;
    QString home;
};

TEST_F(SharedBusTest, TheTrayItemAndItsMenuAnswerOnlyTheClientsOwnUser)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can call the item as another user";
    // The item's structures have to be known to QtDBus before a call can carry them.
    registerStatusNotifierTypes();
    auto connection = bus.connect(QStringLiteral("item"));
    DBusStatusNotifierItem item(connection);
    QStringList effects;
    // The handlers only note their name, so `effects` shows which of them ran and in what order.
    item.setHandlers({
        .activate = [&](QPoint) { effects.append(QStringLiteral("activate")); },
        .secondaryActivate = [&](QPoint) { effects.append(QStringLiteral("secondary")); },
        .contextMenu = [&](QPoint) { effects.append(QStringLiteral("context")); },
        .menuTriggered = [&](int id) { effects.append(QStringLiteral("menu %1").arg(id)); },
    });
    item.setMenu({{1, QStringLiteral("Show Tarvelock")}, {6, QStringLiteral("Quit")}});
    item.show();

    struct Call {
        const char* path;
        const char* method;
        QStringList arguments;
        // What the client does for its own user; nothing for a call that only reads.
        const char* effect;
    };
    const QString item_ = QStringLiteral("org.kde.StatusNotifierItem.");
    const QString menu = QStringLiteral("com.canonical.dbusmenu.");
    // The arguments are in dbus-send's notation, a type and then a value: array:int32:1,6 is a
    // list of the two menu ids set above. The -1 for GetLayout asks for all levels of the menu.
    // Scroll has no handler here, so it only has to be answered.
    const Call calls[] = {
        {"/StatusNotifierItem", "Activate", {"int32:3", "int32:4"}, "activate"},
        {"/StatusNotifierItem", "SecondaryActivate", {"int32:3", "int32:4"}, "secondary"},
        {"/StatusNotifierItem", "ContextMenu", {"int32:3", "int32:4"}, "context"},
        {"/StatusNotifierItem", "Scroll", {"int32:1", "string:vertical"}, ""},
        {"/MenuBar", "Event", {"int32:6", "string:clicked", "variant:string:", "uint32:0"}, "menu 6"},
        {"/MenuBar", "GetLayout", {"int32:0", "int32:-1", "array:string:label"}, ""},
        {"/MenuBar", "GetGroupProperties", {"array:int32:1,6", "array:string:label"}, ""},
        {"/MenuBar", "GetProperty", {"int32:6", "string:label"}, ""},
        {"/MenuBar", "AboutToShow", {"int32:0"}, ""},
        {"/MenuBar", "AboutToShowGroup", {"array:int32:0,1"}, ""},
    };
    for (const auto& call : calls) {
        const QString interface = QLatin1String(call.path) == QLatin1String("/MenuBar") ? menu : item_;
        // The same call goes out twice. Its success for the own user shows that path, method and
        // arguments are right, so the failure for the other user can only be due to who asked.
        for (const bool asOther : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << call.method << (asOther ? " by another user" : " by the user"));
            effects.clear();
            QProcess send;
            // Addressed by the connection's unique name, so the item needs no well-known name on
            // this bus.
            startAs(send, asOther, home, QStringLiteral("dbus-send"),
                    QStringList{QStringLiteral("--bus=") + bus.address(), QStringLiteral("--print-reply"),
                                QStringLiteral("--dest=") + connection.baseService(),
                                QString::fromLatin1(call.path), interface + QLatin1String(call.method)} +
                        call.arguments);
            ASSERT_TRUE(finished(send));
            const QString errors = QString::fromUtf8(send.readAllStandardError());
            if (asOther) {
                EXPECT_NE(send.exitCode(), 0);
                EXPECT_TRUE(errors.contains(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")))
                    << errors.toStdString();
                // What the call would have done was queued before its answer went out.
                QCoreApplication::processEvents();
                EXPECT_TRUE(effects.isEmpty()) << effects.join(u',').toStdString();
            } else {
                EXPECT_EQ(send.exitCode(), 0) << errors.toStdString();
                if (*call.effect) {
                    // The handler runs from the event loop and may do so after dbus-send has had
                    // its answer, hence a wait rather than a plain comparison.
                    EXPECT_TRUE(waitUntil([&] {
                        return effects == QStringList{QString::fromLatin1(call.effect)};
                    })) << effects.join(u',').toStdString();
                }
            }
        }
    }
}

// A provider that answers every message with a memory file holding `status`, and as many more
// descriptors of it as `extra` says, one argument each or (`inArray`) in an array.
class DescriptorProvider final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // F_ADD_SEALS fails on a memory file made without MFD_ALLOW_SEALING. The contents must be
        // written before sealing, as F_SEAL_WRITE refuses any later write.
        const int file = ::memfd_create("status", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        (void)!::write(file, status.constData(), std::size_t(status.size()));
        ::fcntl(file, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
        // QDBusUnixFileDescriptor duplicates the descriptor, so the original is closed here.
        // Provider and client live in one process, and one left open would spoil the test's count.
        const QDBusUnixFileDescriptor descriptor(file);
        ::close(file);
        QVariantList arguments{true, QVariant::fromValue(descriptor)};
        // The copies share one descriptor on this side, yet the message carries each as its own.
        // With `extra` at 15 the receiver gets 16.
        QList<QDBusUnixFileDescriptor> more(extra, descriptor);
        if (inArray)
            arguments.append(QVariant::fromValue(more));
        else
            for (const auto& one : std::as_const(more))
                arguments.append(QVariant::fromValue(one));
        connection.send(message.createReply(arguments));
        // Tells Qt that the message has been answered; with false Qt would send an error reply of
        // its own.
        return true;
    }

    QByteArray status = QByteArrayLiteral(R"({"state":"Running"})");
    int extra = 0;
    bool inArray = false;
};

// Offers no earlier reply for reuse; the test on changed replies passes one as the last argument.
QCoro::Task<std::optional<Bytes>> poll(DBusTunnelProviderSession& session)
{
    return session.sendProviderMessage(QByteArrayLiteral(R"({"cmd":"status"})"), {}, {});
}

TEST_F(SharedBusTest, AProviderReplyCarriesExactlyOneDescriptorAndAnyOtherIsClosedAtOnce)
{
    // Lets QtDBus send the list as an array of descriptors, as the `inArray` row needs.
    qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
    auto client = bus.connect(QStringLiteral("client"));
    // On a connection that cannot pass descriptors every row would fail for a reason that has
    // nothing to do with the session.
    ASSERT_TRUE(client.connectionCapabilities().testFlag(QDBusConnection::UnixFileDescriptorPassing));
    DBusVPNStatusNotificationCenter center;
    DBusTunnelProviderSession session(client, center, TunnelServiceTimeouts{.messageMs = 5000});
    session.bind(QStringLiteral("profile"), VPNStatus::connected);
    DescriptorProvider provider;
    auto providerBus = bus.connect(QStringLiteral("provider"));
    ASSERT_TRUE(providerBus.registerVirtualObject(TunnelServiceBus::objectPath, &provider));
    // The object is registered before the name is taken, so a caller that finds the service also
    // finds the object.
    ASSERT_TRUE(providerBus.registerService(TunnelServiceBus::serviceName));

    struct Case {
        const char* name;
        int extra;
        bool inArray;
    };
    // 16 is as many as libdbus takes by default, 253 as many as the kernel passes in one message.
    const Case cases[] = {
        {"the one file", 0, false}, {"a second descriptor", 1, false}, {"16 in all", 15, false},
        {"17 in all", 16, false},   {"201 in all", 200, false},        {"201 in all, in an array", 200, true},
        {"253 in all", 252, false},
    };
    // Taken once both connections are up, so their sockets are part of the count each row has to
    // come back to.
    const int before = openDescriptors();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        provider.extra = row.extra;
        provider.inArray = row.inArray;
        const auto outcome = run<std::optional<Bytes>>([&] { return poll(session); });
        ASSERT_TRUE(outcome.finished);
        if (row.extra == 0) {
            ASSERT_FALSE(outcome.error) << outcome.error->localizedDescription().toStdString();
            // Two optionals lie inside each other: the outer one says that the call returned, the
            // inner one that it returned a reply.
            ASSERT_TRUE(outcome.result && *outcome.result);
            EXPECT_EQ((*outcome.result)->toByteArray(), provider.status);
        } else {
            // Refused as any reply of the wrong form is.
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->code(), 3);
        }
        // Drops what the session keeps of its replies, so that nothing it holds on purpose enters
        // the count.
        session.forgetReplies();
        EXPECT_TRUE(client.isConnected());
        // Closed with the reply, not at some later poll.
        EXPECT_TRUE(waitUntil([&] { return openDescriptors() == before; }, 1000))
            << openDescriptors() << " open, " << before << " before";
    }

    // More than one message can carry: the bus drops the provider, and the client stays.
    provider.extra = 253;
    const auto tooMany = run<std::optional<Bytes>>([&] { return poll(session); });
    EXPECT_TRUE(tooMany.finished && tooMany.error);
    EXPECT_TRUE(client.isConnected());
    // isConnected() only tells what the client last noticed. A call that the bus itself answers
    // shows that messages still go both ways.
    const auto ping = client.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    EXPECT_EQ(ping.type(), QDBusMessage::ReplyMessage) << ping.errorMessage().toStdString();
}

TEST_F(SharedBusTest, AChangedReplyLetsGoOfTheLikelyOneBeforeTheCallerGoesOn)
{
    auto client = bus.connect(QStringLiteral("client"));
    ASSERT_TRUE(client.connectionCapabilities().testFlag(QDBusConnection::UnixFileDescriptorPassing));
    DBusVPNStatusNotificationCenter center;
    DBusTunnelProviderSession session(client, center, TunnelServiceTimeouts{.messageMs = 5000});
    session.bind(QStringLiteral("profile"), VPNStatus::connected);
    DescriptorProvider provider;
    auto providerBus = bus.connect(QStringLiteral("provider"));
    ASSERT_TRUE(providerBus.registerVirtualObject(TunnelServiceBus::objectPath, &provider));
    ASSERT_TRUE(providerBus.registerService(TunnelServiceBus::serviceName));

    auto first = run<std::optional<Bytes>>([&] { return poll(session); });
    ASSERT_TRUE(first.result && *first.result);
    // Moved out and the rest of `first` reset, so that no copy left in the outcome keeps the bytes
    // in use.
    std::optional<Bytes> likely = std::move(*first.result);
    first.result.reset();
    // Shares the reply's bytes instead of copying them, which lets it tell later whether anyone
    // else still holds them.
    const QByteArray seen = likely->toByteArray();

    // The caller goes on inside the session's last step, before its frame is freed: whatever
    // that frame holds then is held while the caller decodes the new reply.
    provider.status = QByteArrayLiteral(R"({"state":"Stopped"})");
    bool onlySeenLeft = false;
    auto changed = run<std::optional<Bytes>>([&]() -> QCoro::Task<std::optional<Bytes>> {
        auto reply = co_await session.sendProviderMessage(QByteArrayLiteral(R"({"cmd":"status"})"), {},
                                                          std::move(likely));
        // isDetached() is true only when `seen` is the last holder. It is asked right after the
        // await, since a check after run() would come too late to catch bytes held by the
        // session's frame.
        onlySeenLeft = seen.isDetached();
        co_return reply;
    });
    ASSERT_TRUE(changed.result && *changed.result);
    EXPECT_EQ((*changed.result)->toByteArray(), provider.status);
    EXPECT_TRUE(onlySeenLeft) << "the reply before was still held beside the changed one";

    // Handed over with no copy left anywhere, a large reply gives its room to the next one (the
    // reply the session kept of it included).
    provider.status = "\"" + QByteArray(qsizetype(ReplyFile::reusedFrom), 'a') + "\"";
    auto large = run<std::optional<Bytes>>([&] { return poll(session); });
    ASSERT_TRUE(large.result && *large.result);
    Bytes last = std::move(**large.result);
    // The address of the array, compared below to see whether the next reply was read into the
    // same one.
    const char* const room = last.view().data();
    // Changes the first character after the quote and keeps the length, so the reply counts as
    // changed but fits exactly into the room of the one before.
    provider.status[1] = 'b';
    const auto next = run<std::optional<Bytes>>([&]() -> QCoro::Task<std::optional<Bytes>> {
        co_return co_await session.sendProviderMessage(QByteArrayLiteral(R"({"cmd":"status"})"), {},
                                                       std::move(last));
    });
    ASSERT_TRUE(next.result && *next.result);
    EXPECT_EQ((*next.result)->toByteArray(), provider.status);
    EXPECT_EQ((*next.result)->view().data(), room) << "the changed reply was read into a second array";
}

// The owner the bus vouched for is not asked about again while it holds the name; a service that
// takes the name anew, as a restarted one does, is vouched for anew and reached.
TEST_F(SharedBusTest, CommandsFollowTheServiceThatTakesTheNameAnew)
{
    auto client = bus.connect(QStringLiteral("client"));
    QDBusServiceWatcher owners(TunnelServiceBus::serviceName, client,
                               QDBusServiceWatcher::WatchForOwnerChange);
    QString owner;
    // The new owner is empty when the name is given up, so `owner` is empty exactly while the
    // service is known to be gone.
    QObject::connect(&owners, &QDBusServiceWatcher::serviceOwnerChanged,
                     [&owner](const QString&, const QString&, const QString& now) { owner = now; });
    DBusVPNStatusNotificationCenter center;
    DBusTunnelProviderSession session(client, center, TunnelServiceTimeouts{});
    session.bind(QStringLiteral("profile"), VPNStatus::connected);
    for (int life = 1; life <= 2; ++life) {
        SCOPED_TRACE(life);
        QProcess service;
        startAs(service, false, home, QStringLiteral(TARVELOCK_TUNNEL_NAME_PEER), {bus.address()});
        // Ends early if the service exits; the check that follows then shows what it printed to
        // standard error.
        ASSERT_TRUE(
            waitUntil([&] { return service.canReadLine() || service.state() == QProcess::NotRunning; }));
        ASSERT_EQ(service.readLine(), QByteArray("ready\n")) << service.readAllStandardError().toStdString();
        // The client has heard that the name has a new owner.
        ASSERT_TRUE(waitUntil([&] { return !owner.isEmpty(); }));
        // The first command of each life meets an owner not yet vouched for, the second one
        // already known, and both have to arrive.
        for (int command = 0; command < 2; ++command) {
            const auto told = run<std::optional<Bytes>>([&] {
                return session.sendProviderMessage(QByteArrayLiteral(R"({"cmd":"status"})"), {}, {});
            });
            ASSERT_TRUE(told.error);
            // "refused" is the service's own answer, so this error proves that the command got
            // there.
            EXPECT_EQ(told.error->localizedDescription().toStdString(), "refused");
        }
        service.kill();
        ASSERT_TRUE(finished(service));
        const auto heard =
            QString::fromUtf8(service.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The ready line was read above, so only the names of the calls the service received are
        // left.
        EXPECT_EQ(heard.join(u',').toStdString(), "SendMessageToFile,SendMessageToFile");
        // Without this wait `owner` could still hold the old service in the next round, whose wait
        // for a new owner would then pass at once.
        ASSERT_TRUE(waitUntil([&] { return owner.isEmpty(); }));
    }
}

TEST_F(SharedBusTest, StartOptionsAndCommandsGoOnlyToTheServiceOfTheTrustedUser)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can run the tunnel service as another user";
    // `systemBus` and `owner` become environment variables, with a null `owner` leaving its
    // variable unset. `reached` says whether the service may hear anything at all.
    struct Case {
        const char* name;
        bool systemBus;
        const char* owner;
        // Whether the service runs as the other user, or as root like the test.
        bool serviceAsOther;
        bool reached;
    };
    // With no owner configured, the service must belong to the client's own user on the session
    // bus and to root on the system bus. A configured owner, by id or by name, replaces that rule:
    // "65534" lets the other user's service be reached even on the system bus, and "0" shuts it
    // out. A name that belongs to no user matches nobody, not even a service run by the test's own
    // user.
    const Case cases[] = {
        {"the session bus, a service of another user", false, nullptr, true, false},
        {"the system bus, a service not of root", true, nullptr, true, false},
        {"the system bus, a service of root", true, nullptr, false, true},
        {"the owner configured by id", true, "65534", true, true},
        {"the owner configured by name", false, "nobody", true, true},
        {"the configured owner is another", true, "0", true, false},
        {"the configured owner is no user", false, "no-such-user-of-tarvelock", false, false},
    };
    // qgetenv() cannot tell an unset variable from an empty one, so this is noted apart and an
    // unset variable is unset again at the end.
    const bool hadBus = qEnvironmentVariableIsSet("TARVELOCK_TUNNEL_BUS");
    const bool hadOwner = qEnvironmentVariableIsSet("TARVELOCK_TUNNEL_OWNER");
    const auto previousBus = qgetenv("TARVELOCK_TUNNEL_BUS");
    const auto previousOwner = qgetenv("TARVELOCK_TUNNEL_OWNER");
    const auto restore = qScopeGuard([&] {
        hadBus ? qputenv("TARVELOCK_TUNNEL_BUS", previousBus) : qunsetenv("TARVELOCK_TUNNEL_BUS");
        hadOwner ? qputenv("TARVELOCK_TUNNEL_OWNER", previousOwner) : qunsetenv("TARVELOCK_TUNNEL_OWNER");
    });
    auto client = bus.connect(QStringLiteral("client"));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // This only selects the rule about the owner. Client and service meet on the test's own
        // bus in every row, as the connection is handed to the session.
        row.systemBus ? qputenv("TARVELOCK_TUNNEL_BUS", "system") : qunsetenv("TARVELOCK_TUNNEL_BUS");
        row.owner ? qputenv("TARVELOCK_TUNNEL_OWNER", row.owner) : qunsetenv("TARVELOCK_TUNNEL_OWNER");
        QProcess service;
        startAs(service, row.serviceAsOther, home, QStringLiteral(TARVELOCK_TUNNEL_NAME_PEER),
                {bus.address()});
        ASSERT_TRUE(
            waitUntil([&] { return service.canReadLine() || service.state() == QProcess::NotRunning; }));
        // Only a service that is known to be up gives meaning to its silence later on.
        ASSERT_EQ(service.readLine(), QByteArray("ready\n")) << service.readAllStandardError().toStdString();

        DBusVPNStatusNotificationCenter center;
        DBusTunnelProviderSession session(client, center, TunnelServiceTimeouts{});
        session.bind(QStringLiteral("profile"), VPNStatus::disconnected);
        QStringList errors;
        const auto started = run([&] {
            return session.startVPNTunnel({{QStringLiteral("auth_key"), QStringLiteral("secret")}});
        });
        const auto told = run<std::optional<Bytes>>(
            [&] { return session.sendProviderMessage(QByteArrayLiteral(R"({"cmd":"token"})"), {}, {}); });
        for (const auto* error : {&started.error, &told.error}) {
            if (*error)
                errors.append((*error)->localizedDescription());
        }
        // Ended before its output is read, so that the list of calls is complete.
        service.kill();
        ASSERT_TRUE(finished(service));
        const auto heard =
            QString::fromUtf8(service.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The service refuses all it hears; what matters is whether it heard anything.
        ASSERT_EQ(errors.size(), 2);
        if (row.reached) {
            EXPECT_EQ(heard.join(u',').toStdString(), "Start,SendMessageToFile");
            EXPECT_EQ(errors.join(u',').toStdString(), "refused,refused");
        } else {
            EXPECT_TRUE(heard.isEmpty()) << heard.join(u',').toStdString();
            // The error has to speak of the user, which tells a refusal over the owner from a
            // timeout or a service that was not found.
            for (const auto& error : std::as_const(errors))
                EXPECT_TRUE(error.contains(QStringLiteral("user"))) << error.toStdString();
        }
    }
}

} // namespace
