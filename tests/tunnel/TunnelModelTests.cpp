/*
 * Runs the application's model against a simulated tunnel service on D-Bus, a local Panel session
 * and a Secret Service keychain, and checks the switch, sign-out and the loss of a saved profile.
 * The tests are tables: for each row the loop restarts the simulator, stores a device record,
 * launches an App and lets the row's callback bring about its situation. The shared body then
 * presses the switch or signs out and compares what the model says with what the service lists and
 * has logged in its journal. Settings such as delays must reach the simulator before the step they
 * are to slow down, so the order inside the callbacks matters.
 */
#include "LocalPanelSession.h"
#include "SimulatorFixture.h"

#include "TarvelockApp/Model/AppModel.h"

#include "TarvelockCore/TaskHandle.h"

#include "platform/fake/FakeHostInfo.h"
#include "platform/fake/FakeUrlOpener.h"
#include "platform/fake/FakeUserDefaults.h"
#include "platform/linux/keychain/SecretServiceKeychain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

using namespace tarvelock;
using namespace tarvelock::test;

namespace {

// Short time-outs, so that a service that never answers costs the test seconds instead of
// half a minute; the relation between them is the one the client keeps with its real ones.
constexpr TunnelServiceTimeouts shortTimeouts{
    .profileCallMs = 2000, .tunnelCallMs = 2000, .activationCallMs = 2000, .messageMs = 2000};
// In seconds. The Panel's share and the stop's share add up to 4 of the 5, which leaves a second
// of the whole for the steps after them, such as the profile removal.
constexpr double signOutTimeout = 5;
constexpr double panelTimeout = 1;
constexpr double stopTimeout = 3;
// Sign-out may take its whole time, and this much for the rest (the keychain, a few turns of
// the event loop on a loaded machine).
constexpr int slackMs = 3000;
// In milliseconds: 5 * 1000 + 3000 = 8000.
constexpr int signOutBoundMs = int(signOutTimeout * 1000) + slackMs;

// Sign-out's time limits in seconds: the test's short ones, or the figures the client must use
// of its own (written out here, so that a change of the client's is seen), with calls to the
// service that never give up before them.
struct Limits {
    double whole;
    double panel;
    double stop;
    // When set, App does not pass the three figures to the model, which then runs on its own
    // defaults; the test still uses them to place its timers and its bound.
    bool clientsOwn;
};
constexpr Limits shortLimits{signOutTimeout, panelTimeout, stopTimeout, false};
constexpr Limits standardLimits{20, 3, 15, true};
constexpr TunnelServiceTimeouts patientTimeouts{
    .profileCallMs = 60000, .tunnelCallMs = 60000, .activationCallMs = 60000, .messageMs = 60000};

// The host is the same as the server in savedClientProfile(), so record and profile speak of one
// Panel.
const StoredDevice storedDevice{QStringLiteral("https://panel.test"), QStringLiteral("device-7"),
                                QStringLiteral("stored-token-secret")};

// One run of the application: its own connection pieces and model, as after a launch.
struct App {
    // The keychain and the Panel are shared with the fixture, so a test can still inspect or
    // silence them after they have been handed over. Defaults, host and URL opener are new for
    // each App, so a later launch inherits nothing through them.
    explicit App(std::shared_ptr<Keychain> keychain, std::shared_ptr<LocalPanelSession> panel,
                 Limits limits = shortLimits)
        : preferences(bus(), center, limits.clientsOwn ? patientTimeouts : shortTimeouts)
        , extensions(bus(), QStringLiteral("1.0"), limits.clientsOwn ? patientTimeouts : shortTimeouts)
    {
        AppModelDependencies dependencies;
        dependencies.tunnel = std::make_unique<TunnelController>(preferences, center, extensions);
        dependencies.keychain = std::move(keychain);
        dependencies.defaults = std::make_shared<FakeUserDefaults>();
        dependencies.http = std::move(panel);
        dependencies.host = std::make_shared<FakeHostInfo>();
        dependencies.urlOpener = std::make_shared<FakeUrlOpener>();
        // The sign-in poller's waits pass at once; the tunnel's own waits are real.
        dependencies.sleep = [](double, CancelToken token) {
            return sleepFor(std::uint64_t(0), std::move(token));
        };
        // Skipped for clientsOwn: setting the figures here as well would make that row measure the
        // test's numbers instead of the model's.
        if (!limits.clientsOwn) {
            dependencies.signOutTimeout = limits.whole;
            dependencies.signOutPanelTimeout = limits.panel;
            dependencies.signOutStopTimeout = limits.stop;
        }
        model = std::make_unique<AppModel>(std::move(dependencies));
    }

    VPNStatus status() const { return model->tunnel().status(); }

    // The declaration order matters: center must exist before preferences, whose constructor takes
    // it, and model comes last so that it is destroyed first, while the pieces its controller was
    // given are still there.
    DBusVPNStatusNotificationCenter center;
    DBusVPNPreferences preferences;
    DBusSystemExtensionManager extensions;
    std::unique_ptr<AppModel> model;
};

class TunnelModelTest : public SimulatorTest {
public:
    // The tests also call this themselves, once per row. Removing the record keeps a device saved
    // by an earlier row from signing the next launch in.
    void SetUp() override
    {
        SimulatorTest::SetUp();
        startSimulator();
        TokenStore::forApp(*keychain).remove();
    }

    // With waitForTheProfile false it returns straight after start(), which lets a row press the
    // switch while the launch is still under way. The wait uses EXPECT because ASSERT cannot
    // return from a function with a result, so after a failed wait the caller still gets the App.
    std::unique_ptr<App> launch(bool waitForTheProfile = true, Limits limits = shortLimits)
    {
        auto app = std::make_unique<App>(keychain, panel, limits);
        app->model->start();
        if (waitForTheProfile) {
            EXPECT_TRUE(waitLong([&] { return app->model->tunnel().observer().has_value(); }));
        }
        return app;
    }

    // A failed ASSERT leaves just this helper; a caller that must not go on has to ask
    // HasFatalFailure().
    void connect(App& app)
    {
        app.model->setConnected(true);
        ASSERT_TRUE(waitLong([&] { return app.status() == VPNStatus::connected; }));
    }

    // Runs the menu's Sign out action and gives the time it took, or nothing past the bound.
    std::optional<qint64> signOut(App& app, int boundMs = signOutBoundMs)
    {
        QElapsedTimer clock;
        clock.start();
        // The end of the sign-out is seen by busy() falling back to false. The flag has to be up
        // before the task starts, or the wait below could be over before the sign-out has done
        // anything.
        app.model->setBusy(true);
        TaskHandle::start([&app](CancelToken) -> QCoro::Task<> { co_await app.model->signOut(); });
        if (!waitLong([&] { return !app.model->busy(); }, boundMs))
            return std::nullopt;
        return clock.elapsed();
    }

    // Reads the store itself and not the model, so it shows whether the record is really gone.
    std::optional<StoredDevice> keychainRecord() const { return TokenStore::forApp(*keychain).load(); }
    QString stateFolder() const { return state->path(); }

    std::shared_ptr<Keychain> keychain = std::make_shared<SecretServiceKeychain>();
    // The sign-out test replaces this for each row, which resets silent and the request counts.
    std::shared_ptr<LocalPanelSession> panel = std::make_shared<LocalPanelSession>();
};

// The service's state for a failure's message: its profiles, what it was asked since it started
// and what became of a process frozen before.
std::string serviceState()
{
    QStringList profiles;
    for (const auto& profile : listedProfiles())
        profiles.append(QStringLiteral("%1 (status %2)")
                            .arg(profile.value(TunnelServiceContract::idKey).toString())
                            .arg(profile.value(TunnelServiceContract::statusKey).toUInt()));
    return "profiles: " + profiles.join(QStringLiteral(", ")).toStdString() +
           "; asked: " + journal().join(QStringLiteral(", ")).toStdString() + "; " + serviceSinceTheFreeze();
}

// Lets a row put a profile in place before the application runs. It carries the controller's own
// provider identifier, and neither an id nor a status, the two fields the tests read back from
// listedProfiles().
QVariantMap savedClientProfile()
{
    return {{TunnelServiceContract::protocolKey, QStringLiteral("tunnel-provider")},
            {TunnelServiceContract::providerKey, TunnelController::providerBundleIdentifier},
            {TunnelServiceContract::serverKey, QStringLiteral("panel.test")},
            {TunnelServiceContract::descriptionKey, QStringLiteral("Tarvelock")},
            {TunnelServiceContract::enabledKey, true}};
}

} // namespace

// Two starts that overlap could each find no profile and each save one, and the switch would then
// stop one and leave the other up. So every row must end with exactly one profile, connected, and
// after the switch is turned off the service must list nothing that still runs.
TEST_F(TunnelModelTest, OverlappingStartsLeaveOneProfileThatTheSwitchStops)
{
    struct Row {
        const char* name;
        bool savedBefore;
        // Takes the pointer by reference because the row launches the App itself, after the
        // settings that the launch has to meet.
        std::function<void(TunnelModelTest&, std::unique_ptr<App>&)> race;
    };
    const Row rows[] = {
        {"two presses of the switch", false,
         [](TunnelModelTest& t, std::unique_ptr<App>& app) {
             app = t.launch();
             // Back to back, with no turn of the event loop between them in the test, so the
             // second press comes before any answer to the first can be handled.
             app->model->setConnected(true);
             app->model->setConnected(true);
         }},
        {"a press before the launch has listed the saved profile", true,
         [](TunnelModelTest& t, std::unique_ptr<App>& app) {
             // Set before the launch: the half second keeps the list unanswered while
             // launch(false) returns and the switch is pressed.
             configure(QStringLiteral("list-delay-ms"), QStringLiteral("500"));
             app = t.launch(false);
             app->model->setConnected(true);
         }},
        {"a press before the launch has found no profile", false,
         [](TunnelModelTest& t, std::unique_ptr<App>& app) {
             configure(QStringLiteral("list-delay-ms"), QStringLiteral("500"));
             app = t.launch(false);
             app->model->setConnected(true);
         }},
        {"a press while a sign-in waits for approval", false,
         [](TunnelModelTest& t, std::unique_ptr<App>& app) {
             // Takes back the record the loop has just saved, so that the application starts
             // without a device and has a reason to sign in.
             TokenStore::forApp(*t.keychain).remove();
             configure(QStringLiteral("require-approval"), QStringLiteral("1"));
             app = t.launch();
             app->model->beginSignIn();
             ASSERT_TRUE(waitLong(
                 [&] { return app->model->tunnel().extensionState() == ExtensionState::needsApproval(); }));
             ASSERT_EQ(app->model->signIn().kind(), SignIn::Case::connecting);
             // The sign-in's start is already held up by the approval, so this press adds a second
             // one behind it; Approve then lets both go on at once.
             app->model->setConnected(true);
             const auto approved =
                 callService(TunnelServiceContract::simulatorInterface, QStringLiteral("Approve"));
             ASSERT_NE(approved.type(), QDBusMessage::ErrorMessage);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // GoogleTest has already run SetUp() for the first row and will run TearDown() after the
        // last one, so tearing down first keeps the calls paired. The App of the row before was
        // local to the loop body and is gone by now.
        SimulatorTest::TearDown();
        SetUp();
        // Must come before the launch, so that the model can find the device when it starts.
        TokenStore::forApp(*keychain).save(storedDevice);
        if (row.savedBefore) {
            const auto saved = callService(TunnelServiceBus::profilesInterface, QStringLiteral("SaveProfile"),
                                           {savedClientProfile()});
            ASSERT_NE(saved.type(), QDBusMessage::ErrorMessage) << saved.errorMessage().toStdString();
        }

        std::unique_ptr<App> app;
        row.race(*this, app);
        // An ASSERT that fails in the callback returns from the callback alone, possibly before
        // the launch, so the pointer is checked before it is used.
        ASSERT_TRUE(app);
        ASSERT_TRUE(waitLong([&] { return app->status() == VPNStatus::connected; }));
        // Matters for the sign-in row, where the tunnel being up is not enough: the sign-in has to
        // finish too.
        ASSERT_TRUE(waitLong([&] { return app->model->signIn().kind() == SignIn::Case::idle; }));
        const auto profiles = listedProfiles();
        ASSERT_EQ(profiles.size(), 1);
        EXPECT_EQ(profiles.front().value(TunnelServiceContract::statusKey).toUInt(),
                  uint(VPNStatus::connected));

        app->model->setConnected(false);
        ASSERT_TRUE(waitLong([&] { return app->status() == VPNStatus::disconnected; }));
        // Asks the service, because the model's status speaks for the profile it knows and would
        // not show another one left running.
        for (const auto& profile : listedProfiles())
            EXPECT_EQ(profile.value(TunnelServiceContract::statusKey).toUInt(),
                      uint(VPNStatus::disconnected));
    }
}

// Signing out must forget the device locally within its time limit even if the service or the
// Panel does not answer. Each row breaks something first, then the body measures the sign-out,
// repairs the service and checks that the profile removal still gets through and that no pending
// start revives the tunnel.
TEST_F(TunnelModelTest, SignOutEndsWhateverTheServiceDoes)
{
    struct Row {
        const char* name;
        std::function<void(TunnelModelTest&, App&)> fault;
        // A row that names no limits gets the short ones. The row with the client's own limits
        // passes them twice, to the fault and here, and the two must agree: one places the freeze,
        // the other configures the App and the checks.
        Limits limits = shortLimits;
    };
    // The Panel silent, a slow stop and the service frozen before the profile removal: each
    // step takes all the time it is given.
    const auto everyStepToItsLimit = [](Limits limits) {
        return [limits](TunnelModelTest& t, App& app) {
            t.connect(app);
            app.model->setConnected(false);
            ASSERT_TRUE(waitLong([&] { return app.status() == VPNStatus::disconnected; }));
            t.panel->silent = true;
            // The 30 s are longer than either stop share, 3 s or 15 s, so the stop runs into its
            // limit. The timer below freezes the service 300 ms before the Panel's and the stop's
            // shares are used up: (1 + 3) * 1000 - 300 = 3700 ms with the short limits, 17700 ms
            // with the standard ones. The profile removal that follows then meets a service that
            // does not answer.
            configure(QStringLiteral("stop-delay-ms"), QStringLiteral("30000"));
            // The freeze belongs to this app's sign-out: one that ends first leaves the next row alone.
            QTimer::singleShot(int((limits.panel + limits.stop) * 1000) - 300, app.model.get(),
                               [] { freezeSimulator(); });
        };
    };
    const Row rows[] = {
        {"frozen while connected",
         [](TunnelModelTest& t, App& app) {
             t.connect(app);
             freezeSimulator();
         }},
        {"frozen while stopped",
         [](TunnelModelTest& t, App& app) {
             // Connecting and stopping again leaves a saved profile whose engine is not running,
             // so the sign-out has to start it to tell it anything.
             t.connect(app);
             app.model->setConnected(false);
             ASSERT_TRUE(waitLong([&] { return app.status() == VPNStatus::disconnected; }));
             freezeSimulator();
         }},
        {"killed while connected",
         [](TunnelModelTest& t, App& app) {
             t.connect(app);
             killSimulator();
             // Waits until the client has noticed the loss, so that the sign-out begins from a
             // known state.
             ASSERT_TRUE(waitLong([&] { return app.status() == VPNStatus::disconnected; }));
         }},
        {"refusing to start while stopped",
         [](TunnelModelTest& t, App& app) {
             t.connect(app);
             app.model->setConnected(false);
             ASSERT_TRUE(waitLong([&] { return app.status() == VPNStatus::disconnected; }));
             // Set after the connect, which needs a start that works; it then hits the start the
             // sign-out makes to reach the engine.
             configure(QStringLiteral("refuse-start"), QStringLiteral("No route to the coordinator."));
         }},
        {"the Panel silent while stopped",
         [](TunnelModelTest& t, App& app) {
             t.connect(app);
             app.model->setConnected(false);
             ASSERT_TRUE(waitLong([&] { return app.status() == VPNStatus::disconnected; }));
             t.panel->silent = true;
         }},
        {"the Panel silent and a slow stop",
         [](TunnelModelTest& t, App& app) {
             t.connect(app);
             app.model->setConnected(false);
             ASSERT_TRUE(waitLong([&] { return app.status() == VPNStatus::disconnected; }));
             t.panel->silent = true;
             configure(QStringLiteral("stop-delay-ms"), QStringLiteral("30000"));
         }},
        {"the Panel silent, a slow stop and the service frozen before the profile removal",
         everyStepToItsLimit(shortLimits)},
        {"every step to its limit, with the client's own limits", everyStepToItsLimit(standardLimits),
         standardLimits},
        {"waiting for approval while stopped",
         [](TunnelModelTest&, App&) { configure(QStringLiteral("require-approval"), QStringLiteral("1")); }},
        {"waiting for approval with a start of the switch pending",
         [](TunnelModelTest&, App& app) {
             configure(QStringLiteral("require-approval"), QStringLiteral("1"));
             // This start stays pending through the sign-out. The Approve sent afterwards releases
             // it, and it must not save a profile again.
             app.model->setConnected(true);
             ASSERT_TRUE(waitLong(
                 [&] { return app.model->tunnel().extensionState() == ExtensionState::needsApproval(); }));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SimulatorTest::TearDown();
        SetUp();
        TokenStore::forApp(*keychain).save(storedDevice);
        // Must precede launch(), which hands the current panel to the App; otherwise silent would
        // carry over from the row before.
        panel = std::make_shared<LocalPanelSession>();
        auto app = launch(true, row.limits);
        row.fault(*this, *app);
        // The callback's ASSERTs end the callback only, so the test has to stop here itself.
        if (HasFatalFailure())
            return;

        // Looks between the ends of the steps: timers fall due in order, so each comes after the
        // client's limit that is due before it, however slow the machine is.
        QObject looks;
        // Empty until the timer has fired, which keeps "not looked yet" apart from "looked and
        // nothing was given up". The timers below have looks as their context, so they end with
        // the row and cannot write to its locals later.
        std::optional<int> givenUpAfterItsShare;
        // A tenth and 250 ms past the Panel's share: 1 * 1100 + 250 = 1350 ms with the short
        // limits, 3550 ms with the standard ones.
        QTimer::singleShot(int(row.limits.panel * 1100) + 250, Qt::PreciseTimer, &looks,
                           [&] { givenUpAfterItsShare = panel->givenUp; });
        std::optional<bool> busyBeforeTheEnd;
        // Half a second before the whole time is up, at 4500 ms or 19500 ms. If the sign-out ends
        // earlier than this, the value stays empty, and the comparison with true below fails just
        // as it would for false.
        QTimer::singleShot(int(row.limits.whole * 1000) - 500, Qt::PreciseTimer, &looks,
                           [&] { busyBeforeTheEnd = app->model->busy(); });
        // 8000 ms with the short limits, 23000 ms with the standard ones.
        const int boundMs = int(row.limits.whole * 1000) + slackMs;
        const auto took = signOut(*app, boundMs);
        ASSERT_TRUE(took) << "sign-out did not end within " << boundMs << " ms";
        std::cout << "[ sign-out ] " << row.name << ": " << *took << " ms\n";
        // Checked before the service is thawed: forgetting the device must not depend on its
        // answer.
        EXPECT_FALSE(app->model->device());
        EXPECT_FALSE(keychainRecord());
        if (row.limits.clientsOwn) {
            EXPECT_EQ(busyBeforeTheEnd, true) << "sign-out ended before its whole time was up";
        }

        // The service does what it was asked once it answers again, and a start given up on
        // never brings the tunnel back.
        thawSimulator();
        // The reply is ignored, since most rows have no approval waiting.
        callService(TunnelServiceContract::simulatorInterface, QStringLiteral("Approve"));
        EXPECT_TRUE(waitLong([] { return listedProfiles().isEmpty(); }))
            << "the profile is still saved after a sign-out of " << *took << " ms: " << serviceState();

        // A silent Panel is given up at the end of its share, and the engine is still told.
        if (panel->silent) {
            // Exactly one request: the silence must not lead to a second try.
            EXPECT_EQ(panel->count(QStringLiteral("/engine/device")), 1);
            // Makes sure the timer has fired before its value is compared.
            EXPECT_TRUE(waitLong([&] { return givenUpAfterItsShare.has_value(); }));
            EXPECT_EQ(givenUpAfterItsShare, 1) << "the Panel's removal outlasted its share";
            // In these rows the tunnel was stopped first, so the engine hears of the sign-out
            // through a start made for it, logged as "start sign_out", and not through a command
            // to a running one.
            const auto asked = journal();
            EXPECT_TRUE(asked.contains(QStringLiteral("start sign_out")))
                << "the engine was not told: " << asked.join(QStringLiteral(", ")).toStdString();
        }
    }
}

// An engine that is coming up is already there to take a command, so the sign-out must not also
// start one for the purpose. Both rows hold the tunnel in its passing state with a 30 s connect
// delay, far longer than the sign-out's bound.
TEST_F(TunnelModelTest, SignOutWhileTheTunnelComesUpTellsTheEngineOnce)
{
    struct Row {
        const char* name;
        VPNStatus status;
    };
    const Row rows[] = {{"connecting", VPNStatus::connecting}, {"reasserting", VPNStatus::reasserting}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SimulatorTest::TearDown();
        SetUp();
        TokenStore::forApp(*keychain).save(storedDevice);
        auto app = launch();
        if (row.status == VPNStatus::reasserting) {
            connect(*app);
            // Set after the first connect, which would otherwise be held up as well; from here the
            // delay keeps the reasserting tunnel from coming back up.
            configure(QStringLiteral("connect-delay-ms"), QStringLiteral("30000"));
            const auto id = listedProfiles().value(0).value(TunnelServiceContract::idKey);
            callService(TunnelServiceContract::simulatorInterface, QStringLiteral("Reassert"), {id});
        } else {
            configure(QStringLiteral("connect-delay-ms"), QStringLiteral("30000"));
            app->model->setConnected(true);
        }
        ASSERT_TRUE(waitLong([&] { return app->status() == row.status; }));

        const auto took = signOut(*app);
        ASSERT_TRUE(took) << "sign-out did not end within " << signOutBoundMs << " ms";
        std::cout << "[ sign-out ] " << row.name << ": " << *took << " ms\n";
        const auto asked = journal();
        // The filter matches parts of entries, so it would also catch "start sign_out". Equality
        // with a list of one entry rules out both a repeat and the other route.
        EXPECT_EQ(asked.filter(QStringLiteral("sign_out")), QStringList{QStringLiteral("command sign_out")})
            << asked.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(listedProfiles().isEmpty());
        EXPECT_FALSE(keychainRecord());
    }
}

// Turning the switch off must cancel a start that has not got through yet. Each row holds a start
// up at a different point, the switch is turned off, and only then is the service let go, so a
// start that was not cancelled would show in the journal or in the status.
TEST_F(TunnelModelTest, TheLastPressOfTheSwitchWinsOverAStartOnItsWay)
{
    struct Row {
        const char* name;
        // Leaves a start of the switch on its way; the test then turns the switch off.
        std::function<void(TunnelModelTest&, std::unique_ptr<App>&)> slowStart;
        // Lets the service go on.
        std::function<void()> release;
    };
    const Row rows[] = {
        {"while the provider waits for approval",
         [](TunnelModelTest& t, std::unique_ptr<App>& app) {
             configure(QStringLiteral("require-approval"), QStringLiteral("1"));
             app = t.launch();
             app->model->setConnected(true);
             ASSERT_TRUE(waitLong(
                 [&] { return app->model->tunnel().extensionState() == ExtensionState::needsApproval(); }));
         },
         [] { callService(TunnelServiceContract::simulatorInterface, QStringLiteral("Approve")); }},
        {"before the launch has listed the profiles",
         [](TunnelModelTest& t, std::unique_ptr<App>& app) {
             configure(QStringLiteral("list-delay-ms"), QStringLiteral("500"));
             app = t.launch(false);
             app->model->setConnected(true);
         },
         [] {}},
        {"while the service is frozen after a stop",
         [](TunnelModelTest& t, std::unique_ptr<App>& app) {
             app = t.launch();
             t.connect(*app);
             app->model->setConnected(false);
             ASSERT_TRUE(waitLong([&] { return app->status() == VPNStatus::disconnected; }));
             // Frozen before the press, so what the start asks of the service stays unanswered
             // until release() thaws it.
             freezeSimulator();
             app->model->setConnected(true);
         },
         [] { thawSimulator(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SimulatorTest::TearDown();
        SetUp();
        TokenStore::forApp(*keychain).save(storedDevice);
        std::unique_ptr<App> app;
        row.slowStart(*this, app);
        if (HasFatalFailure())
            return;
        // The order is the point of the test: with the release first, the start could finish
        // before the switch is turned off.
        app->model->setConnected(false);
        row.release();

        // Once the provider is active, a profile call of the controller's own takes its turn
        // after the start's save, so once it is answered, a start that went on would have
        // reached the service.
        ASSERT_TRUE(
            waitLong([&] { return app->model->tunnel().extensionState() == ExtensionState::ready(); }));
        bool listed = false;
        TaskHandle::start([&](CancelToken) -> QCoro::Task<> {
            co_await app->model->tunnel().loadProfile();
            listed = true;
        });
        ASSERT_TRUE(waitLong([&] { return listed; }));
        const auto asked = journal();
        // Looks only at what came after the last stop, as one row has a proper start before it:
        // for "start", "stop" the index is 1 and mid(2) is empty. With no stop in the journal
        // lastIndexOf gives -1, and mid(0) examines all of it.
        const auto afterTheLastStop = asked.mid(asked.lastIndexOf(QStringLiteral("stop")) + 1);
        EXPECT_FALSE(afterTheLastStop.contains(QStringLiteral("start")))
            << asked.join(QStringLiteral(", ")).toStdString();
        EXPECT_NE(app->status(), VPNStatus::connected);
        EXPECT_NE(app->status(), VPNStatus::connecting);
        // An empty list passes too, since a cancelled start need not have saved a profile.
        for (const auto& profile : listedProfiles())
            EXPECT_NE(profile.value(TunnelServiceContract::statusKey).toUInt(), uint(VPNStatus::connected));
    }
}

// The client has used a profile that then vanishes from the service without its doing. Pressing
// the switch must lead to a new one, and to one only.
TEST_F(TunnelModelTest, AProfileLostBehindTheClientsBackIsCreatedAgain)
{
    struct Row {
        const char* name;
        std::function<void(TunnelModelTest&)> lose;
    };
    const Row rows[] = {
        {"removed by another program",
         [](TunnelModelTest&) {
             // value(0) gives an empty map for an empty list, where indexing would be out of
             // range.
             const auto id = listedProfiles().value(0).value(TunnelServiceContract::idKey);
             const auto removed =
                 callService(TunnelServiceBus::profilesInterface, QStringLiteral("RemoveProfile"), {id});
             ASSERT_NE(removed.type(), QDBusMessage::ErrorMessage) << removed.errorMessage().toStdString();
         }},
        {"lost with the service's state",
         [](TunnelModelTest& t) {
             // The service is stopped before its folder is emptied, so that the running process
             // cannot go on using or writing back the old state; the new one then starts on an
             // empty folder.
             killSimulator();
             ASSERT_TRUE(QDir(t.stateFolder()).removeRecursively());
             ASSERT_TRUE(QDir().mkpath(t.stateFolder()));
             startSimulator();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SimulatorTest::TearDown();
        SetUp();
        TokenStore::forApp(*keychain).save(storedDevice);
        auto app = launch();
        connect(*app);
        app->model->setConnected(false);
        ASSERT_TRUE(waitLong([&] { return app->status() == VPNStatus::disconnected; }));
        row.lose(*this);
        if (HasFatalFailure())
            return;
        // Confirms that the loss took place; without it the rest would pass on the old profile.
        ASSERT_TRUE(listedProfiles().isEmpty());

        // The press that finds the profile gone may fail; the next one connects.
        app->model->setConnected(true);
        // Ends on either outcome, so a press that fails is noticed at once and does not use up the
        // wait.
        ASSERT_TRUE(waitLong([&] { return app->status() == VPNStatus::connected || app->model->error(); }));
        if (app->model->error())
            connect(*app);
        EXPECT_EQ(app->status(), VPNStatus::connected);
        // The message is built only when the check fails, that is when there is an error to
        // dereference. After a retry this also checks that the earlier error has been cleared.
        EXPECT_FALSE(app->model->error()) << app->model->error()->toStdString();
        EXPECT_EQ(listedProfiles().size(), 1);
    }
}
