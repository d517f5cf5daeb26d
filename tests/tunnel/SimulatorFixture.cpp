/*
 * Controls the simulator process over the session bus for the tunnel tests: it starts, kills,
 * freezes and continues the process and calls its D-Bus methods. SetUp ends a running simulator
 * and points the bus at an empty state folder, so the next call starts a fresh process there.
 * Frozen processes are remembered by process id in one object shared by the whole program, which
 * continues them in TearDown or at exit.
 */
#include "SimulatorFixture.h"

#include "tests/support/ProcessState.h"
#include "tests/support/WaitUntil.h"

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QFile>

#include <csignal>
#include <vector>

namespace tarvelock::test {

namespace {

// The test's own calls wait as long as the bus takes to start the service.
constexpr int testCallTimeoutMs = 20000;

// Gives 0 when the name has no owner. Callers must test for that before signalling, because kill()
// with process id 0 signals the caller's own process group.
pid_t simulatorPid()
{
    const QDBusReply<uint> pid = bus().interface()->servicePid(TunnelServiceBus::serviceName);
    return pid.isValid() ? pid_t(pid.value()) : 0;
}

// The processes frozen and not yet continued, by their own id: the service's name may have
// moved to another process meanwhile.
class FrozenProcesses {
public:
    ~FrozenProcesses() { thawAll(); }

    void add(pid_t pid)
    {
        m_pids.push_back(pid);
        m_last = pid;
    }
    // The list is emptied so that a later call does not signal an id the system has since given to
    // another process. `m_last` stays, because serviceSinceTheFreeze() reads it after the thaw
    // too.
    void thawAll()
    {
        for (const auto pid : m_pids)
            ::kill(pid, SIGCONT);
        m_pids.clear();
    }
    pid_t last() const { return m_last; }

private:
    std::vector<pid_t> m_pids;
    pid_t m_last = 0;
};

FrozenProcesses& frozenProcesses()
{
    // Being a function's static, it is destroyed at normal program exit, and its destructor then
    // continues whatever is still stopped.
    static FrozenProcesses frozen;
    return frozen;
}

} // namespace

bool waitLong(const std::function<bool()>& condition, int milliseconds)
{
    return waitUntil(condition, milliseconds);
}

QDBusConnection bus()
{
    return QDBusConnection::sessionBus();
}

bool simulatorRuns()
{
    return bus().interface()->isServiceRegistered(TunnelServiceBus::serviceName);
}

void startSimulator()
{
    // Journal is called for its side effect: a call to an unowned name makes the bus start the
    // service. Only an error reply matters here.
    const auto reply = callService(TunnelServiceContract::simulatorInterface, QStringLiteral("Journal"));
    ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
}

void killSimulator()
{
    // SIGKILL also ends a stopped process, so a frozen simulator needs no thaw first.
    if (const auto pid = simulatorPid(); pid > 0)
        ::kill(pid, SIGKILL);
    ASSERT_TRUE(waitLong([] { return !simulatorRuns(); }));
}

void freezeSimulator()
{
    const auto pid = simulatorPid();
    ASSERT_GT(pid, 0);
    // The id is recorded before the signal is sent, so the process is continued later even if the
    // assertion below ends this function.
    frozenProcesses().add(pid);
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
}

void thawSimulator()
{
    frozenProcesses().thawAll();
    // The present owner of the name is continued as well, recorded or not; SIGCONT leaves a
    // running process running.
    if (const auto pid = simulatorPid(); pid > 0)
        ::kill(pid, SIGCONT);
}

std::string serviceSinceTheFreeze()
{
    const auto frozen = frozenProcesses().last();
    if (frozen == 0)
        return "nothing was frozen";
    const auto now = simulatorRuns() ? simulatorPid() : 0;
    QString text = QStringLiteral("the frozen service (process %1) %2; ")
                       .arg(frozen)
                       .arg(lives(frozen) ? QStringLiteral("still runs") : QStringLiteral("is gone"));
    if (now == 0)
        text += QStringLiteral("no service runs");
    else if (now == frozen)
        text += QStringLiteral("it still owns the name");
    else
        text += QStringLiteral("the name moved to process %1, started since").arg(now);
    return text.toStdString();
}

QDBusMessage callService(const QString& interface, const QString& method, const QVariantList& arguments)
{
    auto call = TunnelServiceBus::methodCall(interface, method);
    call.setArguments(arguments);
    return bus().call(call, QDBus::Block, testCallTimeoutMs);
}

void configure(const QString& key, const QString& value)
{
    const auto reply =
        callService(TunnelServiceContract::simulatorInterface, QStringLiteral("Configure"), {key, value});
    ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
}

QList<QVariantMap> listedProfiles()
{
    const auto reply = callService(TunnelServiceBus::profilesInterface, QStringLiteral("ListProfiles"));
    // EXPECT is used because ASSERT returns without a value and so compiles only in void
    // functions. The error reply then needs its own way out.
    EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {};
    return qdbus_cast<QList<QVariantMap>>(reply.arguments().at(0));
}

QStringList journal()
{
    const auto reply = callService(TunnelServiceContract::simulatorInterface, QStringLiteral("Journal"));
    EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    // value(0) yields an invalid QVariant for a reply without arguments, so a failed call gives an
    // empty list.
    return reply.arguments().value(0).toStringList();
}

Client::Client(double sendTimeout, QString version, TunnelServiceTimeouts timeouts)
    : preferences(bus(), center, timeouts)
    , extensions(bus(), version, timeouts)
    , controller(preferences, center, extensions, realSleep(), TunnelController::steadyClock(), sendTimeout)
{
    // Connected once the controller is built, so `statuses` holds only changes signalled after
    // construction.
    QObject::connect(&controller, &TunnelController::statusChanged,
                     [this](VPNStatus s) { statuses.append(s); });
}

void SimulatorTest::SetUp()
{
    ASSERT_TRUE(bus().isConnected());
    TunnelServiceBus::registerTypes();
    if (simulatorRuns())
        killSimulator();
    // Replacing the pointer deletes the folder of an earlier SetUp, which is why the simulator
    // using it is ended first.
    state = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(state->isValid());
    auto update = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    // The bus hands this variable only to services it starts from now on. A simulator already
    // running would keep its old folder.
    update << QVariant::fromValue(QMap<QString, QString>{{QStringLiteral("XDG_STATE_HOME"), state->path()}});
    const auto reply = bus().call(update, QDBus::Block, testCallTimeoutMs);
    ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
}

void SimulatorTest::TearDown()
{
    // A frozen simulator is ended all the same; the next test starts a fresh one.
    thawSimulator();
}

} // namespace tarvelock::test
