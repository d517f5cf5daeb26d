/*
 * Runs the app's tunnel controller and its D-Bus adapters against a simulated tunnel service and
 * checks what the client sees from activation to removal. A typical test builds a Client, starts a
 * tunnel with start(), waits with waitUntil() for a status to arrive, then sends commands and
 * decodes the replies with engineStatus(). Two side channels steer the service past the
 * controller: configure() changes how the simulator behaves from then on, and callService() makes
 * raw calls to it. One test needs the simulator gone instead, because WrongService takes over its
 * bus name. Statuses and signals arrive through the event loop, so a test has to wait for them
 * rather than read them straight after a call.
 */
#include "SimulatorFixture.h"
#include "TarvelockApp/TunnelController/TunnelController.h"

#include "TarvelockCore/TaskHandle.h"
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Status/EngineStatus.h"

#include "platform/TunnelProviderSession.h"
#include "platform/linux/DBusReply.h"
#include "platform/linux/DBusSystemExtensionManager.h"
#include "platform/linux/DBusTunnelProviderManager.h"
#include "platform/linux/DBusVPNPreferences.h"
#include "platform/linux/DBusVPNStatusNotificationCenter.h"
#include "platform/linux/TunnelServiceBus.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

using namespace tarvelock;

namespace {

using test::bus;
using test::callService;
using test::Client;
using test::configure;
using test::killSimulator;
using test::simulatorRuns;

// Sets the default limit of 10000 ms for the waits here. Callers check the result with ASSERT_TRUE
// or EXPECT_TRUE, so a condition that is not met in time fails at the line that waited for it.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000)
{
    return test::waitLong(condition, milliseconds);
}

// Shared by the task that runs a start and the test that polls it. finished is set last, so once
// it is true, error is final, and an empty error then means the start succeeded.
struct StartOutcome {
    bool finished = false;
    std::optional<Error> error;
};

// Returns while the start is still under way, so a test can act in the middle of it, for example
// to approve an activation. The controller is held by reference and has to outlive the task; the
// outcome is shared, so the task can still write to it after the caller has let go.
std::shared_ptr<StartOutcome> startInBackground(TunnelController& controller, QMap<QString, QString> options)
{
    auto outcome = std::make_shared<StartOutcome>();
    // options is captured by value because this function returns before the coroutine is done with
    // it.
    TaskHandle::start([&controller, outcome, options](CancelToken) -> QCoro::Task<> {
        // Nothing awaits this task, so the error is stored for the test to read. If an Error
        // escaped here, finished would stay false and the waiting test would run into its time
        // limit.
        try {
            co_await controller.startTunnel(options, QStringLiteral("panel.example"));
        } catch (const Error& error) {
            outcome->error = error;
        }
        outcome->finished = true;
    });
    return outcome;
}

// Turns the background start into a blocking one. The result is the error, so
// ASSERT_FALSE(start(...)) means the start succeeded. Success says only that the start was
// accepted; the tests wait for VPNStatus::connected separately.
std::optional<Error> start(TunnelController& controller, QMap<QString, QString> options = {})
{
    auto outcome = startInBackground(controller, std::move(options));
    EXPECT_TRUE(waitUntil([&] { return outcome->finished; }));
    return outcome->error;
}

// A start with these signs the engine in. The panel URL, device id and token are the same values
// that the sign-out options and ProviderCommand::token use further down, so they have to change
// together.
const QMap<QString, QString> signInOptions = {
    {QStringLiteral("coordinator_url"), QStringLiteral("https://coordinator.example")},
    {QStringLiteral("auth_key"), QStringLiteral("auth-secret")},
    {QStringLiteral("panel_url"), QStringLiteral("https://panel.example")},
    {QStringLiteral("device_id"), QStringLiteral("device-1")},
    {QStringLiteral("device_token"), QStringLiteral("token-secret")},
    {QStringLiteral("hostname"), QStringLiteral("ada-laptop")},
};

// Decodes the reply as the app does; a reply that is missing or does not decode fails the test.
std::optional<EngineStatus> engineStatus(const std::optional<Bytes>& reply)
{
    // EXPECT_TRUE and not ASSERT_TRUE, because the fatal form returns without a value and does not
    // compile in a function that returns one. The check below it then guards the dereference.
    EXPECT_TRUE(reply);
    if (!reply)
        return std::nullopt;
    try {
        return decodeJson<EngineStatus>(*reply);
    } catch (const Error& error) {
        // Records the failure and goes on, leaving the caller with an empty result; callers that
        // read several fields assert on it first.
        ADD_FAILURE() << "the status does not decode: " << error.what();
        return std::nullopt;
    }
}

// The activation signals one connection hears.
class ActivationSignals : public QObject {
    Q_OBJECT

public:
    // The connections are made by slot name, which is why the class needs Q_OBJECT and the moc
    // include at the end of the document. QtDBus matches a signal to a slot by argument types, so
    // the slots' QString and uint parameters have to follow the signals' signatures.
    explicit ActivationSignals(QDBusConnection connection)
    {
        for (const auto& [name, slot] :
             {std::pair{"ReplacementRequested", SLOT(replacementRequested(QString, QString, QString))},
              std::pair{"NeedsApproval", SLOT(needsApproval(QString))},
              std::pair{"Finished", SLOT(finished(QString, uint))},
              std::pair{"Failed", SLOT(failed(QString, QString, QString))}})
            connection.connect(TunnelServiceBus::serviceName, TunnelServiceBus::objectPath,
                               TunnelServiceBus::extensionInterface, QLatin1String(name), this, slot);
    }

    // One entry per signal, in order of arrival, as a word and the request id, such as "finished
    // request-of-the-owner". Tests join the list and compare it whole, so an extra or misplaced
    // signal shows up too.
    QStringList heard;

public Q_SLOTS:
    // Only the request id is kept from each signal; that is enough to tell which activation it
    // belongs to.
    void replacementRequested(const QString& request, const QString&, const QString&)
    {
        heard.append(QStringLiteral("replacement ") + request);
    }
    void needsApproval(const QString& request) { heard.append(QStringLiteral("approval ") + request); }
    void finished(const QString& request, uint) { heard.append(QStringLiteral("finished ") + request); }
    void failed(const QString& request, const QString&, const QString&)
    {
        heard.append(QStringLiteral("failed ") + request);
    }
};

// For the tests that need a running simulator. The test with WrongService is a plain TEST instead,
// as it must have the service's name to itself.
class TunnelIntegrationTest : public test::SimulatorTest {};

// Stands in for the tunnel service under its name and answers every call with the arguments
// the test gives.
class WrongService final : public QDBusVirtualObject {
public:
    // The object is registered before the name, so a caller that finds the name also finds the
    // object. registerService fails while another process owns the name. The check is an EXPECT
    // because gtest's fatal assertions cannot be used in a constructor.
    explicit WrongService(QDBusConnection connection)
        : m_connection(std::move(connection))
    {
        m_connection.registerVirtualObject(TunnelServiceBus::objectPath, this);
        EXPECT_TRUE(m_connection.registerService(TunnelServiceBus::serviceName));
    }
    ~WrongService() override
    {
        // Undone in reverse order: the name goes first, so no new caller is led to an object that
        // is being taken away.
        m_connection.unregisterService(TunnelServiceBus::serviceName);
        m_connection.unregisterObject(TunnelServiceBus::objectPath);
    }

    QString introspect(const QString&) const override { return {}; }
    // The interface and method of the message are not looked at, so the same object answers a
    // save, a load, a list or a start. Returning true tells QtDBus that the message is dealt with;
    // otherwise it would send an error reply of its own.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        connection.send(message.createReply(answer));
        return true;
    }

    // The argument list of the next reply, not a single value: {uint(7)} is a reply with one
    // argument. The test sets it before the call it is meant for.
    QVariantList answer;

private:
    QDBusConnection m_connection;
};

} // namespace

// Works through a table in which each row pairs one bad answer with the call that receives it and
// the exact error text expected. A refused answer must also leave the manager as it was.
TEST(TunnelServiceAnswers, EachAnswerOfTheWrongFormFailsClearly)
{
    // A bus name has one owner at a time, so WrongService could not register while the simulator
    // still holds it.
    if (simulatorRuns())
        killSimulator();
    // A named connection of its own makes the service a separate party on the bus from the client
    // code, which uses bus().
    auto connection =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("wrong-service"));
    ASSERT_TRUE(connection.isConnected());
    // Held by pointer so that it can be destroyed at a chosen moment, before its connection is
    // closed at the end of the test.
    auto service = std::make_unique<WrongService>(connection);

    // Correct in form but under another id, so it gets past the type checks and meets the check
    // that the answer is about the right profile.
    const QVariantMap otherProfile{{TunnelServiceContract::idKey, QStringLiteral("profile-of-another")},
                                   {TunnelServiceContract::descriptionKey, QStringLiteral("Other")}};
    struct Row {
        const char* name;
        QVariantList answer;
        QString description;
        std::function<QCoro::Task<>(DBusTunnelProviderManager&)> call;
    };
    const QString wrongForm = QStringLiteral("The tunnel service's answer has the wrong form.");
    // The preferences are used without a TunnelController, so an error arrives here as it was
    // thrown. center is declared first because preferences is built on it, and so it is also
    // destroyed last.
    DBusVPNStatusNotificationCenter center;
    DBusVPNPreferences preferences(bus(), center, TunnelServiceTimeouts{});
    // Starts from a well-formed profile and lets entry replace or add a key, so a row breaks one
    // field at a time. With {idKey: 5} the id becomes a number while the status and description
    // stay valid, and the error can only come from the id.
    const auto listed = [](QVariantMap entry) {
        QVariantMap profile{{TunnelServiceContract::idKey, QStringLiteral("profile-5")},
                            {TunnelServiceContract::statusKey, uint(VPNStatus::disconnected)},
                            {TunnelServiceContract::descriptionKey, QStringLiteral("Tarvelock")}};
        profile.insert(entry);
        return QVariantList{QVariant::fromValue(QList<QVariantMap>{profile})};
    };
    // Listing belongs to the preferences and not to a manager; the unused parameter is there to
    // fit Row::call.
    auto list = [&preferences](DBusTunnelProviderManager&) -> QCoro::Task<> {
        co_await preferences.loadAllFromPreferences();
    };
    auto save = [](DBusTunnelProviderManager& m) { return m.saveToPreferences(); };
    auto load = [](DBusTunnelProviderManager& m) { return m.loadFromPreferences(); };
    auto remove = [](DBusTunnelProviderManager& m) { return m.removeFromPreferences(); };
    auto startTunnel = [](DBusTunnelProviderManager& m) { return m.connection()->startVPNTunnel({}); };
    // wrongForm stands for answers of the wrong type, or with a value where none belongs: a
    // removal or a start is expected to answer with no arguments, so even true or uint(1) is
    // refused. The two rows with a text of their own have well-formed answers that name a
    // different profile.
    const Row rows[] = {
        {"a saved profile's id as a number", {uint(7)}, wrongForm, save},
        {"a saved profile under another id",
         {QStringLiteral("profile-of-another")},
         QStringLiteral("The tunnel service saved the configuration under another id."),
         save},
        {"a loaded profile as text", {QStringLiteral("profile-1")}, wrongForm, load},
        {"a loaded profile's id as a number",
         {QVariant::fromValue(QVariantMap{{TunnelServiceContract::idKey, 1}})},
         wrongForm,
         load},
        {"a loaded profile's status as text",
         {QVariant::fromValue(QVariantMap{{TunnelServiceContract::idKey, QStringLiteral("profile-1")},
                                          {TunnelServiceContract::statusKey, QStringLiteral("3")}})},
         wrongForm,
         load},
        {"another profile loaded",
         {QVariant::fromValue(otherProfile)},
         QStringLiteral("The tunnel service answered with another configuration."),
         load},
        {"a removal that answers a value", {true}, wrongForm, remove},
        {"a start that answers a value", {uint(1)}, wrongForm, startTunnel},
        {"a listed profile's id as a number", listed({{TunnelServiceContract::idKey, 5}}), wrongForm, list},
        {"a listed profile's status as text",
         listed({{TunnelServiceContract::statusKey, QStringLiteral("3")}}), wrongForm, list},
        {"a listed profile's switch as a number", listed({{TunnelServiceContract::enabledKey, 1}}), wrongForm,
         list},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        service->answer = row.answer;
        // A fresh manager per row keeps one answer from affecting the next. makeManager() returns
        // a base pointer; the cast holds because preferences is the D-Bus implementation.
        auto manager = std::static_pointer_cast<DBusTunnelProviderManager>(preferences.makeManager());
        // Gives the manager a known id and description, so the checks at the end of the loop can
        // tell whether a bad answer overwrote them.
        manager->apply({{TunnelServiceContract::idKey, QStringLiteral("profile-1")},
                        {TunnelServiceContract::descriptionKey, QStringLiteral("Tarvelock")}});
        std::optional<Error> failure;
        bool ended = false;
        // The task borrows the locals of this iteration by reference, so the loop has to wait for
        // ended before they go out of scope.
        TaskHandle::start([&](CancelToken) -> QCoro::Task<> {
            try {
                co_await row.call(*manager);
            } catch (const Error& error) {
                failure = error;
            }
            ended = true;
        });
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->domain(), TunnelServiceBus::vpnErrorDomain);
        EXPECT_EQ(failure->localizedDescription(), row.description);
        // After the rows with otherProfile, a manager that applied the answer before checking it
        // would show "profile-of-another" and "Other" here.
        EXPECT_EQ(manager->describe().value(TunnelServiceContract::idKey), QStringLiteral("profile-1"));
        EXPECT_EQ(manager->localizedDescription(), QStringLiteral("Tarvelock"));
    }
    // The destructor unregisters the name and the object over the connection, so it has to run
    // before the connection is closed.
    service.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("wrong-service"));
}

// The steps build on one another: the first status is the baseline for the later device count, and
// the recorded statuses are compared by position. A step added in between can shift both.
TEST_F(TunnelIntegrationTest, ASessionFromActivationToRemoval)
{
    Client client;
    auto& controller = client.controller;
    // With nothing saved yet, loading succeeds but leaves no manager, and the status reads
    // invalid.
    QCoro::waitFor(controller.loadProfile());
    EXPECT_FALSE(controller.manager());
    EXPECT_EQ(controller.status(), VPNStatus::invalid);

    ASSERT_FALSE(start(controller, signInOptions));
    EXPECT_EQ(controller.extensionState(), ExtensionState::ready());
    ASSERT_TRUE(waitUntil([&] { return controller.status() == VPNStatus::connected; }));
    // The list opens with disconnected because the status was invalid before: the start has to
    // create the profile first, and only then does the tunnel begin to connect.
    EXPECT_EQ(client.statuses,
              (QList<VPNStatus>{VPNStatus::disconnected, VPNStatus::connecting, VPNStatus::connected}));

    const auto first = engineStatus(QCoro::waitFor(controller.send(ProviderCommand::status())));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isRunning());
    EXPECT_TRUE(first->signedIn);
    EXPECT_FALSE(first->allowIncoming);
    EXPECT_FALSE(first->devices.empty());

    // These commands succeed without a reply body, so the effect is read back with a status
    // command. The setting starts out false; going to true and back to false makes it change both
    // times.
    for (const bool allow : {true, false}) {
        EXPECT_EQ(QCoro::waitFor(controller.send(ProviderCommand::allowIncoming(allow))), std::nullopt);
        const auto next = engineStatus(QCoro::waitFor(controller.send(ProviderCommand::status())));
        ASSERT_TRUE(next);
        EXPECT_EQ(next->allowIncoming, allow);
    }

    // The simulator adds the generated devices to those it already has, hence the sum below and
    // not a plain 2000.
    configure(QStringLiteral("devices"), QStringLiteral("2000"));
    const auto generated = engineStatus(QCoro::waitFor(controller.send(ProviderCommand::status())));
    ASSERT_TRUE(generated);
    EXPECT_EQ(generated->devices.size(), first->devices.size() + 2000);

    // Signing out does not stop the tunnel: the status command is still answered, now with
    // signedIn false, and a token signs the engine in again without a new start.
    EXPECT_EQ(QCoro::waitFor(controller.send(ProviderCommand::signOut())), std::nullopt);
    EXPECT_FALSE(engineStatus(QCoro::waitFor(controller.send(ProviderCommand::status())))->signedIn);
    QCoro::waitFor(
        controller.send(ProviderCommand::token(QStringLiteral("https://panel.example"),
                                               QStringLiteral("device-1"), QStringLiteral("token-secret"))));
    EXPECT_TRUE(engineStatus(QCoro::waitFor(controller.send(ProviderCommand::status())))->signedIn);

    // A second client finds the same profile, saved as the client writes it.
    Client other;
    QCoro::waitFor(other.controller.loadProfile());
    ASSERT_TRUE(other.controller.manager());
    EXPECT_EQ(other.controller.status(), VPNStatus::connected);
    const auto protocol = other.controller.manager()->protocolConfiguration();
    ASSERT_TRUE(protocol);
    EXPECT_EQ(protocol->providerBundleIdentifier, TunnelController::providerBundleIdentifier);
    EXPECT_EQ(protocol->serverAddress, QStringLiteral("panel.example"));
    EXPECT_FALSE(protocol->includeAllNetworks);
    EXPECT_TRUE(protocol->excludeLocalNetworks);
    EXPECT_EQ(other.controller.manager()->localizedDescription(), QStringLiteral("Tarvelock"));

    controller.manager()->connection()->stopVPNTunnel();
    ASSERT_TRUE(waitUntil([&] { return controller.status() == VPNStatus::disconnected; }));
    // mid(3) skips the three statuses checked after the start and leaves those that the stop
    // caused.
    EXPECT_EQ(client.statuses.mid(3), (QList<VPNStatus>{VPNStatus::disconnecting, VPNStatus::disconnected}));
    // On a stopped tunnel, send() gives an empty result rather than an error.
    EXPECT_EQ(QCoro::waitFor(controller.send(ProviderCommand::status())), std::nullopt);

    // The status shows only that this client has let its profile go. The new client below loads
    // from the service and so proves that the profile is gone there as well.
    QCoro::waitFor(controller.removeProfile());
    EXPECT_EQ(controller.status(), VPNStatus::invalid);
    Client after;
    QCoro::waitFor(after.controller.loadProfile());
    EXPECT_FALSE(after.controller.manager());
}

TEST_F(TunnelIntegrationTest, AProfileOfAnotherProviderIsLeftAlone)
{
    // The values differ from what the client writes for itself: another provider identifier,
    // another server address, and include_all_networks true where the client has false. A client
    // that took this profile over would leave a trace in the final comparison.
    const QVariantMap foreign{
        {QStringLiteral("protocol"), QStringLiteral("tunnel-provider")},
        {QStringLiteral("provider_bundle_identifier"), QStringLiteral("com.example.othervpn")},
        {QStringLiteral("server_address"), QStringLiteral("vpn.example")},
        {QStringLiteral("include_all_networks"), true},
        {QStringLiteral("localized_description"), QStringLiteral("Other VPN")},
        {QStringLiteral("enabled"), true}};
    // Saved by a raw call, since the controller writes only its own provider's profile. The
    // answer's first argument is the id the service gave it.
    const auto saved =
        callService(TunnelServiceBus::profilesInterface, QStringLiteral("SaveProfile"), {foreign});
    ASSERT_NE(saved.type(), QDBusMessage::ErrorMessage) << saved.errorMessage().toStdString();
    const auto foreignID = saved.arguments().at(0).toString();

    Client client;
    // Loading, starting and removing are the three steps that could pick up the wrong profile.
    // Loading must report no manager although the service holds one, the start must create a
    // second profile, and the removal must take only that one.
    QCoro::waitFor(client.controller.loadProfile());
    EXPECT_FALSE(client.controller.manager());
    ASSERT_FALSE(start(client.controller));
    QCoro::waitFor(client.controller.removeProfile());

    const auto loaded =
        callService(TunnelServiceBus::profilesInterface, QStringLiteral("LoadProfile"), {foreignID});
    ASSERT_NE(loaded.type(), QDBusMessage::ErrorMessage) << loaded.errorMessage().toStdString();
    const auto profile = qdbus_cast<QVariantMap>(loaded.arguments().at(0));
    // Compares only the keys that were saved, so fields the service adds on its own, such as the
    // id, do not matter.
    for (auto it = foreign.begin(); it != foreign.end(); ++it)
        EXPECT_EQ(profile.value(it.key()), it.value()) << it.key().toStdString();
}

// Checks that a start waits while approval is pending and goes on once it is given, then that a
// client with a higher version can start over the installed one.
TEST_F(TunnelIntegrationTest, ActivationWaitsForApprovalAndReplacesAnOlderVersion)
{
    configure(QStringLiteral("require-approval"), QStringLiteral("1"));
    Client client(10, QStringLiteral("1.0"));
    QList<ExtensionState> states;
    // Connected before the start, or the first state, installing, would be missed.
    QObject::connect(&client.controller, &TunnelController::extensionStateChanged,
                     [&](const ExtensionState& s) { states.append(s); });
    // Has to run in the background: the start cannot end until the Approve call below, so start()
    // would wait for nothing until its limit.
    auto outcome = startInBackground(client.controller, {});
    ASSERT_TRUE(
        waitUntil([&] { return client.controller.extensionState() == ExtensionState::needsApproval(); }));
    // Waiting for approval is a pause and not a failure, so the start must still be open at this
    // point.
    EXPECT_FALSE(outcome->finished);
    ASSERT_NE(callService(TunnelServiceContract::simulatorInterface, QStringLiteral("Approve")).type(),
              QDBusMessage::ErrorMessage);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_FALSE(outcome->error);
    EXPECT_EQ(states, (QList<ExtensionState>{ExtensionState::installing(), ExtensionState::needsApproval(),
                                             ExtensionState::ready()}));

    // A newer client replaces the installed provider and carries on.
    Client newer(10, QStringLiteral("2.0"));
    // require-approval is still switched on, yet nothing approves this second start. It has to
    // finish all the same, so replacing an approved provider must not ask again.
    QCoro::waitFor(newer.controller.loadProfile());
    EXPECT_FALSE(start(newer.controller));
    EXPECT_EQ(newer.controller.extensionState(), ExtensionState::ready());
}

// Provokes a refusal at two stages, activation and tunnel start, and checks that domain, code and
// text reach the caller unchanged. The two stages use different error domains.
TEST_F(TunnelIntegrationTest, RefusalsReachTheCallerWithTheirDomain)
{
    configure(QStringLiteral("fail-activation"), QStringLiteral("The provider is damaged."));
    Client client;
    auto error = start(client.controller);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), QStringLiteral("OSSystemExtensionErrorDomain"));
    EXPECT_EQ(error->code(), 9);
    EXPECT_EQ(error->localizedDescription(), QStringLiteral("The provider is damaged."));
    EXPECT_EQ(client.controller.extensionState(),
              ExtensionState::failed(QStringLiteral("The provider is damaged.")));

    // The activation failure has to be lifted first; otherwise the next start would end there
    // again and not get as far as refuse-start.
    configure(QStringLiteral("fail-activation"), QString());
    configure(QStringLiteral("refuse-start"), QStringLiteral("No route to the coordinator."));
    error = start(client.controller);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), QStringLiteral("NEVPNErrorDomain"));
    EXPECT_EQ(error->code(), 3);
    EXPECT_EQ(error->localizedDescription(), QStringLiteral("No route to the coordinator."));
    // The profile stays saved.
    EXPECT_TRUE(client.controller.manager());
}

TEST_F(TunnelIntegrationTest, ASignOutStartSignsOutAndStopsByItself)
{
    // Holds what identifies the device at the panel, but no coordinator URL or auth key: this
    // start is not meant to bring up a usable tunnel.
    const QMap<QString, QString> signOutOptions{
        {QStringLiteral("panel_url"), QStringLiteral("https://panel.example")},
        {QStringLiteral("device_id"), QStringLiteral("device-1")},
        {QStringLiteral("device_token"), QStringLiteral("token-secret")},
        {QStringLiteral("sign_out"), QStringLiteral("1")}};
    struct Row {
        const char* name;
        bool running;
    };
    for (const auto& row : {Row{"on a stopped tunnel", false}, Row{"on a running tunnel", true}}) {
        SCOPED_TRACE(row.name);
        // gtest has already run SetUp for this test, so the row first tears that simulator down
        // and then begins with a fresh one. gtest's own TearDown matches the last SetUp. The order
        // matters: no sign-in may carry over from one row to the next.
        SimulatorTest::TearDown();
        SetUp();
        Client client;
        if (row.running) {
            ASSERT_FALSE(start(client.controller, signInOptions));
            ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::connected; }));
            // Forgets the first start's statuses, so that a connected found below can only come
            // from the sign-out start.
            client.statuses.clear();
        }
        ASSERT_FALSE(start(client.controller, signOutOptions));
        // On a stopped tunnel this wait would pass at once if the status were still disconnected
        // from before the start. It relies on the start's first status being in before start()
        // returns, which the next test checks.
        ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::disconnected; }));
        // A stopped tunnel has to come up partway to sign out, so connecting is expected; a
        // running one is already up and goes straight to disconnecting. Neither may report
        // connected.
        EXPECT_EQ(client.statuses.contains(VPNStatus::connecting), !row.running);
        EXPECT_TRUE(client.statuses.contains(VPNStatus::disconnecting));
        EXPECT_FALSE(client.statuses.contains(VPNStatus::connected));

        // The engine stays signed out: a start without credentials finds no device.
        ASSERT_FALSE(start(client.controller));
        ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::connected; }));
        const auto status = engineStatus(QCoro::waitFor(client.controller.send(ProviderCommand::status())));
        ASSERT_TRUE(status);
        EXPECT_FALSE(status->signedIn);
    }
}

// The service sends a start's new status before it answers. An answer that is already in when
// the caller comes to it, as on a loaded machine, still comes after that status: a sign-out that
// waits for the tunnel to stop would otherwise find it stopped from before the start.
TEST_F(TunnelIntegrationTest, AnAnswerAlreadyInComesAfterTheStatusSentBeforeIt)
{
    // Connects and stops first, so that the client holds a known old status, disconnected, which
    // can be told apart from what the new start sends.
    Client client;
    ASSERT_FALSE(start(client.controller, signInOptions));
    ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::connected; }));
    client.controller.manager()->connection()->stopVPNTunnel();
    ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::disconnected; }));

    // Built by hand and not sent through the controller, because the test must decide when the
    // event loop runs between the answer and its handling.
    auto call = TunnelServiceBus::methodCall(TunnelServiceBus::tunnelInterface, QStringLiteral("Start"));
    // The arguments are the id of the one saved profile and an empty map of start options.
    call << test::listedProfiles().value(0).value(TunnelServiceContract::idKey).toString()
         << QVariant::fromValue(QMap<QString, QString>{});
    QDBusPendingCall answer = bus().asyncCall(call, 5000);
    // Waits for the answer without handling events, so the status signal before it is still queued.
    answer.waitForFinished();
    ASSERT_TRUE(answer.isFinished());
    std::optional<VPNStatus> statusAtTheAnswer;
    TaskHandle::start([&](CancelToken) -> QCoro::Task<> {
        // The call is already finished here, so a plain await could go on at once. awaitDBusReply
        // has to let the queued status signal through first, and the status is read directly after
        // it to catch the order.
        const auto reply = co_await awaitDBusReply(answer);
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
        statusAtTheAnswer = client.controller.status();
    });
    ASSERT_TRUE(waitUntil([&] { return statusAtTheAnswer.has_value(); }));
    // Compared with the old status and not with connecting, because the tunnel may already have
    // moved on to connected.
    EXPECT_NE(*statusAtTheAnswer, VPNStatus::disconnected) << "the answer came before the status sent first";
}

// Removes the profile by a raw call, so the client does not take part in the removal and goes on
// to save under an id the service no longer knows.
TEST_F(TunnelIntegrationTest, SavingUnderAnIdThatIsGoneIsRefused)
{
    Client client;
    ASSERT_FALSE(start(client.controller));
    const auto id = test::listedProfiles().value(0).value(TunnelServiceContract::idKey).toString();
    ASSERT_FALSE(id.isEmpty());
    const auto removed =
        callService(TunnelServiceBus::profilesInterface, QStringLiteral("RemoveProfile"), {id});
    ASSERT_NE(removed.type(), QDBusMessage::ErrorMessage);

    // The client still holds the removed profile; its next save must not bring it back.
    const auto error = start(client.controller);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), QStringLiteral("NEVPNErrorDomain"));
    // A different code from the 3 of a refused start, so a caller can tell a missing profile from
    // a tunnel that would not start.
    EXPECT_EQ(error->code(), 6);
    // An empty list rules out both ways of bringing it back: under the old id and as a new
    // profile.
    EXPECT_TRUE(test::listedProfiles().isEmpty());
}

TEST_F(TunnelIntegrationTest, BadAnswersGiveNoReply)
{
    Client client(0.5);
    ASSERT_FALSE(start(client.controller, signInOptions));
    ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::connected; }));

    // send() hands the bytes on without judging them; finding out that they are not JSON is left
    // to whoever decodes them, as the two checks below show.
    configure(QStringLiteral("reply"), QStringLiteral("garbage"));
    const auto garbage = QCoro::waitFor(client.controller.send(ProviderCommand::status()));
    ASSERT_TRUE(garbage);
    EXPECT_TRUE(QJsonDocument::fromJson(garbage->toByteArray()).isNull());

    configure(QStringLiteral("reply"), QStringLiteral("none"));
    EXPECT_EQ(QCoro::waitFor(client.controller.send(ProviderCommand::status())), std::nullopt);

    // The reply is set back to normal before the delay is added, so a missing answer can only be
    // due to the delay.
    configure(QStringLiteral("reply"), QStringLiteral("normal"));
    configure(QStringLiteral("reply-delay-ms"), QStringLiteral("3000"));
    EXPECT_EQ(QCoro::waitFor(client.controller.send(ProviderCommand::status())), std::nullopt);

    // A command the provider refuses gives no reply either.
    EXPECT_EQ(QCoro::waitFor(client.controller.send(ProviderCommand(QStringLiteral("reboot")))),
              std::nullopt);
}

TEST_F(TunnelIntegrationTest, AStatusLargerThanTheBusCarriesArrivesWholeAndAnOversizedOneIsRefused)
{
    Client client(30, QStringLiteral("1.0"), TunnelServiceTimeouts{.messageMs = 30000});
    ASSERT_FALSE(start(client.controller, signInOptions));
    ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::connected; }));
    // Taken before devices are generated, as the baseline for the count and the health in the
    // large status.
    const auto sample = engineStatus(QCoro::waitFor(client.controller.send(ProviderCommand::status())));
    ASSERT_TRUE(sample);

    configure(QStringLiteral("devices"), QStringLiteral("300000"));
    const auto reply = QCoro::waitFor(client.controller.send(ProviderCommand::status()));
    ASSERT_TRUE(reply);
    // Makes sure the status really exceeds what a bus reply may carry; a smaller one would not
    // test the way around that limit.
    EXPECT_GT(reply->size(), std::size_t(TunnelServiceContract::maximumBusReplySize));
    const auto large = engineStatus(reply);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->devices.size(), sample->devices.size() + 300000);
    // The count shows that the size is right, and the last name that the end of the list was not
    // cut off.
    EXPECT_EQ(large->devices.back().name, "device-300000");
    EXPECT_EQ(large->health, sample->health) << "no Device is left out";
    // Asked again with that reply as the likely one, the unchanged status comes back as it.
    const auto again = QCoro::waitFor(client.controller.send(ProviderCommand::status(), {}, reply));
    ASSERT_TRUE(again);
    // Compares addresses and not contents. reply is still alive, so no other buffer can sit at its
    // address: equal pointers mean the client gave back the very same bytes without a second copy.
    EXPECT_EQ(again->view().data(), reply->view().data());

    configure(QStringLiteral("reply"), QStringLiteral("oversized"));
    // Goes to the session directly, because the controller turns this refusal into an empty
    // result, as the last line of the test shows, and the error itself would be lost.
    auto* session = client.controller.manager()->connection()->tunnelProviderSession();
    ASSERT_TRUE(session);
    // Awaited in a task of its own: waiting on a task that throws never returns.
    bool answered = false;
    std::optional<Error> refusal;
    TaskHandle::start([&](CancelToken) -> QCoro::Task<> {
        try {
            co_await session->sendProviderMessage(*ProviderCommand::status().encode(), {}, std::nullopt);
        } catch (const Error& error) {
            refusal = error;
        }
        answered = true;
    });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    ASSERT_TRUE(refusal) << "a reply beyond the cap was taken";
    EXPECT_EQ(refusal->domain(), QStringLiteral("NEVPNErrorDomain"));
    // The code is the same as for a refused start, so the text is what tells the two apart.
    EXPECT_EQ(refusal->code(), 3);
    EXPECT_EQ(refusal->localizedDescription(), QStringLiteral("The provider's answer is too large."));
    EXPECT_EQ(QCoro::waitFor(client.controller.send(ProviderCommand::status())), std::nullopt);
}

namespace {

// The inode of the file in the simulator's answer to a status command, when it is sealed
// against writing, shrinking and growing.
std::optional<ino_t> sealedStatusFile(const QString& id)
{
    // A raw call past the client, so the test can inspect the descriptor itself.
    const auto answer = callService(TunnelServiceBus::tunnelInterface, QStringLiteral("SendMessageToFile"),
                                    {id, *ProviderCommand::status().encode()});
    // The signature is a boolean followed by a Unix file descriptor; only the second argument is
    // used here.
    EXPECT_EQ(answer.signature(), QStringLiteral("bh"));
    if (answer.arguments().size() != 2)
        return std::nullopt;
    const auto file = answer.arguments().at(1).value<QDBusUnixFileDescriptor>();
    constexpr int fixed = F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW;
    struct stat info {};
    // Masking and comparing with fixed asks for the three seals together. A file with F_SEAL_WRITE
    // alone gives a non-zero mask but is still turned down.
    if (!file.isValid() || ::fstat(file.fileDescriptor(), &info) != 0 ||
        (::fcntl(file.fileDescriptor(), F_GET_SEALS) & fixed) != fixed)
        return std::nullopt;
    // Each answer brings a new descriptor number, so the number says nothing about identity; the
    // inode shows whether two answers refer to the same file.
    return info.st_ino;
}

// How many of this process's descriptors refer to one of the simulator's reply files.
int openReplyFiles()
{
    // Reads the links in /proc/self/fd, where Linux shows a memfd as "/memfd:", its name and "
    // (deleted)"; hence the search for a part of the text. Memory still mapped from a file whose
    // descriptor is closed is not counted.
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        // A descriptor may be closed between listing and reading it. The error code overload lets
        // such an entry be passed over instead of ending the test with an exception.
        const auto target = std::filesystem::read_symlink(entry.path(), error);
        count += !error && target.string().find("memfd:tarvelock-reply") != std::string::npos ? 1 : 0;
    }
    return count;
}

} // namespace

// The first half talks to the service directly and checks when it reuses its file. The second goes
// through the client and counts descriptors to see how long the client holds on to one.
TEST_F(TunnelIntegrationTest, AnUnchangedStatusComesAsTheSameSealedFileWhichTheClientHoldsWhileUp)
{
    Client client;
    ASSERT_FALSE(start(client.controller, signInOptions));
    ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::connected; }));
    const auto profiles = qdbus_cast<QList<QVariantMap>>(
        callService(TunnelServiceBus::profilesInterface, QStringLiteral("ListProfiles")).arguments().at(0));
    ASSERT_EQ(profiles.size(), 1);
    const auto id = profiles.front().value(QStringLiteral("id")).toString();

    const auto first = sealedStatusFile(id);
    ASSERT_TRUE(first);
    EXPECT_EQ(sealedStatusFile(id), first) << "an unchanged status is the same file";
    // Three extra devices alter the status, so the service has to make a new file; the call after
    // the comparison shows that this one is then reused in turn.
    configure(QStringLiteral("devices"), QStringLiteral("3"));
    const auto changed = sealedStatusFile(id);
    ASSERT_TRUE(changed);
    EXPECT_NE(changed, first) << "a changed status is a new file";
    EXPECT_EQ(sealedStatusFile(id), changed);
    // The test's own answers go as their messages do, on the event loop.
    ASSERT_TRUE(waitUntil([] { return openReplyFiles() == 0; }));

    const auto reply = QCoro::waitFor(client.controller.send(ProviderCommand::status()));
    ASSERT_TRUE(reply);
    // Passing the earlier reply lets the client hand back the same buffer when the status has not
    // changed.
    const auto again = QCoro::waitFor(client.controller.send(ProviderCommand::status(), {}, reply));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->view().data(), reply->view().data());
    // What stays open once the client's answers have gone is the client's.
    EXPECT_TRUE(waitUntil([] { return openReplyFiles() == 1; }))
        << "the client keeps the file its reply came from";
    configure(QStringLiteral("devices"), QStringLiteral("4"));
    const auto next =
        engineStatus(QCoro::waitFor(client.controller.send(ProviderCommand::status(), {}, reply)));
    ASSERT_TRUE(next);
    // The setting went from 3 to 4, hence one more device. The old reply is decoded after the new
    // one has come, so its bytes must stay readable although the client has moved on to another
    // file.
    EXPECT_EQ(next->devices.size(), engineStatus(reply)->devices.size() + 1);
    EXPECT_TRUE(waitUntil([] { return openReplyFiles() == 1; })) << "the new file takes the old one's place";

    // reply and again are still in scope here, yet the count has to fall to zero: a reply keeps
    // its bytes without keeping a descriptor open.
    client.controller.manager()->connection()->stopVPNTunnel();
    ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::disconnected; }));
    EXPECT_TRUE(waitUntil([] { return openReplyFiles() == 0; }))
        << "the kept file is let go once the tunnel is down";
}

TEST_F(TunnelIntegrationTest, CommandsAreTakenWhileReasserting)
{
    Client client;
    ASSERT_FALSE(start(client.controller, signInOptions));
    ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::connected; }));
    // Set after the first connect, so it slows only the way back from reasserting and leaves about
    // two seconds in which to see that status and send a command.
    configure(QStringLiteral("connect-delay-ms"), QStringLiteral("2000"));
    // id holds the whole ListProfiles answer; the profile's own id is taken from the first entry
    // below.
    const auto id = callService(TunnelServiceBus::profilesInterface, QStringLiteral("ListProfiles"));
    const auto profiles = qdbus_cast<QList<QVariantMap>>(id.arguments().at(0));
    ASSERT_EQ(profiles.size(), 1);
    callService(TunnelServiceContract::simulatorInterface, QStringLiteral("Reassert"),
                {profiles.front().value(QStringLiteral("id"))});
    ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::reasserting; }));
    // The result is dropped on purpose: engineStatus() itself fails the test when the reply is
    // missing or does not decode.
    engineStatus(QCoro::waitFor(client.controller.send(ProviderCommand::status())));
    ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::connected; }));
}

TEST_F(TunnelIntegrationTest, TheServiceDyingMidSessionIsSurvived)
{
    Client client(2);
    ASSERT_FALSE(start(client.controller, signInOptions));
    ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::connected; }));

    killSimulator();
    // Either status will do. What counts is that the client leaves connected once the service can
    // no longer tell it anything.
    ASSERT_TRUE(waitUntil([&] {
        const auto s = client.controller.status();
        return s == VPNStatus::disconnected || s == VPNStatus::invalid;
    }));
    // With the service gone, a command has to end with an empty result and must not throw or wait
    // without end.
    EXPECT_EQ(QCoro::waitFor(client.controller.send(ProviderCommand::status())), std::nullopt);

    // The next start has the bus start the service again, and the tunnel comes back.
    ASSERT_FALSE(start(client.controller, signInOptions));
    ASSERT_TRUE(waitUntil([&] { return client.controller.status() == VPNStatus::connected; }));
    engineStatus(QCoro::waitFor(client.controller.send(ProviderCommand::status())));
}

TEST_F(TunnelIntegrationTest, AnActivationWhoseCallerLeftIsDropped)
{
    configure(QStringLiteral("require-approval"), QStringLiteral("1"));
    const QString request = QStringLiteral("request-of-a-caller-that-leaves");
    // Takes the connection as a parameter so that the same request id can be sent by different
    // callers; to the service, the connection is the caller. A refusal comes back as an error
    // message and is not thrown.
    const auto activate = [&](QDBusConnection connection) {
        auto call =
            TunnelServiceBus::methodCall(TunnelServiceBus::extensionInterface, QStringLiteral("Activate"));
        call << request << TunnelServiceBus::serviceName << QStringLiteral("1.0");
        // QDBus::Block handles no events while it waits, so signals sent meanwhile are seen only
        // in the next waitUntil().
        return connection.call(call, QDBus::Block, 10000);
    };
    {
        // Lives in a block of its own because QtDBus closes a connection only when the last
        // QDBusConnection object for it is gone. If leaving were still in scope at
        // disconnectFromBus, the service would not see the caller go.
        auto leaving = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("leaving"));
        ActivationSignals heard(leaving);
        ASSERT_NE(activate(leaving).type(), QDBusMessage::ErrorMessage);
        // The request now waits for approval and holds its id.
        ASSERT_TRUE(waitUntil([&] { return heard.heard.contains(QStringLiteral("approval ") + request); }));
        // While the request is pending, a second caller cannot take over its id.
        EXPECT_EQ(activate(bus()).type(), QDBusMessage::ErrorMessage);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("leaving"));

    // Once the service has heard that the caller left, the id is free for a new request.
    ActivationSignals heard(bus());
    // The service hears of the departure at a time of its own, so the call is repeated until it is
    // accepted. The refused tries do no harm, as they start no request.
    ASSERT_TRUE(waitUntil([&] { return activate(bus()).type() != QDBusMessage::ErrorMessage; }));
    ASSERT_NE(callService(TunnelServiceContract::simulatorInterface, QStringLiteral("Approve")).type(),
              QDBusMessage::ErrorMessage);
    ASSERT_TRUE(waitUntil([&] { return heard.heard.contains(QStringLiteral("finished ") + request); }));
    // Compared whole, so a late signal for the dropped request would show up as an extra entry.
    EXPECT_EQ(heard.heard.join(QStringLiteral(", ")).toStdString(),
              "approval request-of-a-caller-that-leaves, finished request-of-a-caller-that-leaves")
        << "only the new request is answered";
}

TEST_F(TunnelIntegrationTest, OnlyTheCallerMayAnswerForItsActivation)
{
    // Installs version 1.0, so that the request for 2.0 below has something to replace and the
    // service asks its caller first.
    Client installed(10, QStringLiteral("1.0"));
    ASSERT_FALSE(start(installed.controller));

    ActivationSignals heard(bus());
    const QString request = QStringLiteral("request-of-the-owner");
    ASSERT_NE(callService(TunnelServiceBus::extensionInterface, QStringLiteral("Activate"),
                          {request, TunnelServiceBus::serviceName, QStringLiteral("2.0")})
                  .type(),
              QDBusMessage::ErrorMessage);
    ASSERT_TRUE(waitUntil([&] { return heard.heard.contains(QStringLiteral("replacement ") + request); }));

    // Another connection sees the request's id in the signals and tries to decline or reuse it.
    auto intruder = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("intruder"));
    ASSERT_TRUE(intruder.isConnected());
    auto decline = TunnelServiceBus::methodCall(TunnelServiceBus::extensionInterface,
                                                QStringLiteral("AnswerReplacement"));
    // The answer is a uint: 0 declines here, and 1 accepts further down. A plain int would travel
    // as another D-Bus type.
    decline << request << uint(0);
    const auto declined = intruder.call(decline);
    EXPECT_EQ(declined.errorName(), TunnelServiceBus::serviceName + QStringLiteral(".Error.AccessDenied"));
    auto reuse =
        TunnelServiceBus::methodCall(TunnelServiceBus::extensionInterface, QStringLiteral("Activate"));
    // Uses the owner's request id with another provider, so if this were accepted, the pending
    // request would be displaced.
    reuse << request << QStringLiteral("com.example.unknown") << QStringLiteral("2.0");
    EXPECT_EQ(intruder.call(reuse).type(), QDBusMessage::ErrorMessage);
    QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));

    // The owner's consent must still count after the two refused calls, which shows that they left
    // the request untouched.
    ASSERT_NE(callService(TunnelServiceBus::extensionInterface, QStringLiteral("AnswerReplacement"),
                          {request, uint(1)})
                  .type(),
              QDBusMessage::ErrorMessage);
    ASSERT_TRUE(waitUntil([&] { return heard.heard.size() >= 2; }));
    // Had the other connection's decline taken effect, the list would not end in finished.
    EXPECT_EQ(heard.heard.join(QStringLiteral(", ")).toStdString(),
              "replacement request-of-the-owner, finished request-of-the-owner");
}

#include "TunnelIntegrationTests.moc"
