/*
 * Controls a simulator that runs as its own process on the session bus: it is found through the
 * bus, called by method name and steered with signals. Before each test a leftover process is
 * killed and the bus is given a new state folder for the services it starts. That order matters,
 * because a running process keeps the environment it was started with.
 */
#include "SimulatorFixture.h"

#include "tests/support/WaitUntil.h"

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusReply>

#include <csignal>

namespace tarvelock::test {

namespace {

// The test's own calls wait as long as the bus takes to start the service.
constexpr int testCallTimeoutMs = 20000;

// Gives 0 when nobody owns the service name. Callers must check for that before they signal,
// because kill with pid 0 reaches the whole process group of the test itself.
pid_t simulatorPid()
{
    const QDBusReply<uint> pid = bus().interface()->servicePid(TunnelServiceBus::serviceName);
    return pid.isValid() ? pid_t(pid.value()) : 0;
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

// Asking the bus about the name does not start the service, unlike a method call to it.
bool simulatorRuns()
{
    return bus().interface()->isServiceRegistered(TunnelServiceBus::serviceName);
}

void startSimulator()
{
    // The journal itself is not used: a call to a name without an owner makes the bus start the
    // service, and the reply shows that it is up.
    const auto reply = callService(TunnelServiceContract::simulatorInterface, QStringLiteral("Journal"));
    ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
}

void killSimulator()
{
    if (const auto pid = simulatorPid(); pid > 0)
        ::kill(pid, SIGKILL);
    // The name is released only once the bus sees the connection close. Without this wait, a
    // following call could still be addressed to the old process.
    ASSERT_TRUE(waitLong([] { return !simulatorRuns(); }));
}

void freezeSimulator()
{
    const auto pid = simulatorPid();
    ASSERT_GT(pid, 0);
    // A stopped process keeps its bus connection, so the name stays registered while calls go
    // unanswered.
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
}

void thawSimulator()
{
    if (const auto pid = simulatorPid(); pid > 0)
        ::kill(pid, SIGCONT);
}

QDBusMessage callService(const QString& interface, const QString& method, const QVariantList& arguments)
{
    auto call = TunnelServiceBus::methodCall(interface, method);
    call.setArguments(arguments);
    // QDBus::Block waits without running the event loop, so the client's own handlers do not run
    // during the call.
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
    // The fatal ASSERT macros need a function that returns void, so the error is recorded here and
    // an empty list is returned below.
    EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {};
    return qdbus_cast<QList<QVariantMap>>(reply.arguments().at(0));
}

QStringList journal()
{
    const auto reply = callService(TunnelServiceContract::simulatorInterface, QStringLiteral("Journal"));
    EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    return reply.arguments().value(0).toStringList();
}

Client::Client(double sendTimeout, QString version, TunnelServiceTimeouts timeouts)
    : preferences(bus(), center, timeouts)
    , extensions(bus(), version, timeouts)
    , controller(preferences, center, extensions, realSleep(), TunnelController::steadyClock(), sendTimeout)
{
    // Connected after the controller is built, so statuses holds later changes and not the status
    // it began with.
    QObject::connect(&controller, &TunnelController::statusChanged,
                     [this](VPNStatus s) { statuses.append(s); });
}

void SimulatorTest::SetUp()
{
    ASSERT_TRUE(bus().isConnected());
    TunnelServiceBus::registerTypes();
    if (simulatorRuns())
        killSimulator();
    // Replacing the pointer deletes the folder of an earlier SetUp, which is why the old simulator
    // is ended first.
    state = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(state->isValid());
    auto update = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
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
