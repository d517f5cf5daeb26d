/*
 * Drives a real TunnelController against fake preferences, extension manager, status centre and
 * clock, and checks what it asks of them and which states it reports. A typical test begins a
 * start in the background, answers the latest activation request by hand, runs the event loop
 * until the start has ended, and then reads the recorded calls and session starts. The answer has
 * to come between the start and the wait, because a start that needs activation stays suspended
 * until it is answered or cancelled. Tests whose rows need a fresh activation build a new
 * controller for each row.
 */
#include "TarvelockApp/TunnelController/TunnelController.h"
#include "tests/support/WaitUntil.h"

#include "TarvelockCore/CancellationError.h"
#include "TarvelockCore/TaskHandle.h"

#include "platform/fake/FakeSystemExtensionManager.h"
#include "platform/fake/FakeTunnelProviderSession.h"
#include "platform/fake/FakeVPNPreferences.h"
#include "platform/fake/FakeVPNStatusNotificationCenter.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tarvelock;

namespace {

const QString providerID = QStringLiteral("world.orvane.tarvelock.tunnel");

using test::waitUntil;

// The default server differs from the "panel.example" that starts pass in, so a test can tell
// whether a save rewrote the address.
VPNProtocol tunnelProtocol(const QString& provider, const QString& server = QStringLiteral("old.example"))
{
    VPNProtocol protocol;
    protocol.providerBundleIdentifier = provider;
    protocol.serverAddress = server;
    return protocol;
}

// A clock that only the injected sleep moves, so waits of many seconds take none.
struct FakeTime {
    double now = 1000;
    QList<double> sleeps;
    std::function<void()> onSleep;

    // The returned function keeps a pointer to this object, as does the one from clock(), so a
    // FakeTime must stay in place and outlive each controller that was given them.
    SleepFunction sleep()
    {
        return [this](double seconds, CancelToken token) -> QCoro::Task<> {
            token.throwIfCancelled();
            sleeps.append(seconds);
            now += seconds;
            // The hook runs after the sleep is recorded and the clock moved, so it sees the
            // current sleep counted: during the third sleep `sleeps.size()` is 3.
            if (onSleep)
                onSleep();
            co_return;
        };
    }
    TunnelController::Clock clock()
    {
        return [this] { return now; };
    }
};

// The outcome of a task started in the background.
struct Outcome {
    bool finished = false;
    std::optional<QString> errorDomain;
    QString errorText;
    bool cancelled = false;
};

// The order of the members matters. `preferences` is built on `center`, and `controller` comes
// last because makeController() hands it references to the members before it; it is also destroyed
// first, while they still exist.
class TunnelControllerTest : public testing::Test {
public:
    FakeVPNStatusNotificationCenter center;
    FakeVPNPreferences preferences{center};
    FakeSystemExtensionManager extensions;
    FakeTime time;
    std::unique_ptr<TunnelController> controller = makeController();

    std::unique_ptr<TunnelController> makeController(double sendTimeout = 10)
    {
        return std::make_unique<TunnelController>(preferences, center, extensions, time.sleep(), time.clock(),
                                                  sendTimeout);
    }

    // Starts the tunnel in the background and reports how the start ended.
    std::shared_ptr<Outcome> startInBackground(QMap<QString, QString> options = {}, CancelToken token = {})
    {
        // The task shares ownership of the outcome, so a start that ends after the test has
        // stopped looking still writes to a live object.
        auto outcome = std::make_shared<Outcome>();
        TaskHandle::start([this, outcome, options, token](CancelToken) -> QCoro::Task<> {
            try {
                // The caller's token is passed on, not the task's own, so a test can cancel this
                // one start through its CancelSource.
                co_await controller->startTunnel(options, QStringLiteral("panel.example"), token);
            } catch (const CancellationError&) {
                // A cancelled start sets only this flag and leaves `errorDomain` empty, so tests
                // can tell giving up from failing.
                outcome->cancelled = true;
            } catch (const Error& error) {
                outcome->errorDomain = error.domain();
                outcome->errorText = error.localizedDescription();
            }
            outcome->finished = true;
        });
        return outcome;
    }

    // Runs a start to its end, answering the activation request at once.
    void startAndActivate(QMap<QString, QString> options = {})
    {
        const auto submitted = extensions.submitted.size();
        auto outcome = startInBackground(options);
        // A start submits a request only while the provider is not active yet. Without the
        // comparison, a second start would answer the first one's request again.
        if (extensions.submitted.size() > submitted)
            extensions.last().finish(SystemExtensionRequestResult::completed);
        ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
        ASSERT_FALSE(outcome->errorDomain) << outcome->errorText.toStdString();
    }

    // Makes the provider active without saving a profile, so starts go straight to the profile.
    void makeReady()
    {
        // The request is submitted before start() returns, since the task runs at once up to its
        // first wait. The next line relies on that to find it in `extensions.last()`.
        TaskHandle::start([this](CancelToken) -> QCoro::Task<> { co_await controller->activateExtension(); });
        extensions.last().finish(SystemExtensionRequestResult::completed);
        ASSERT_TRUE(waitUntil([&] { return controller->extensionState() == ExtensionState::ready(); }));
    }

    // Valid only while the controller has a profile: manager() is null before the first load or
    // start and after a removal. The cast holds because the profiles come from FakeVPNPreferences.
    FakeTunnelProviderSession& session()
    {
        return *std::static_pointer_cast<FakeTunnelProviderSession>(controller->manager()->connection());
    }
};

Error activationError(const QString& text)
{
    return Error(QStringLiteral("OSSystemExtensionErrorDomain"), 8, text);
}

} // namespace

TEST_F(TunnelControllerTest, ActivationIsAskedOnceAndKeptReady)
{
    startAndActivate();
    EXPECT_EQ(controller->extensionState(), ExtensionState::ready());
    EXPECT_EQ(extensions.submitted.size(), 1u);
    EXPECT_EQ(extensions.last().identifier(), providerID);

    startAndActivate();
    // The second start finds the provider ready, so the count of requests stays at 1 while the
    // session has now been started twice.
    EXPECT_EQ(extensions.submitted.size(), 1u);
    EXPECT_EQ(session().starts.size(), 2);
}

// A result that only takes full effect after a reboot lets the waiting start go on at once, and
// the state becomes ready just as for a completed request.
TEST_F(TunnelControllerTest, FinishedAfterRestartCountsAsSuccess)
{
    auto outcome = startInBackground();
    extensions.last().finish(SystemExtensionRequestResult::willCompleteAfterReboot);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_FALSE(outcome->errorDomain);
    EXPECT_EQ(controller->extensionState(), ExtensionState::ready());
}

TEST_F(TunnelControllerTest, FailedActivationEndsTheStartAndTheNextStartAsksAgain)
{
    // Collecting every change shows the order of the states and any extra one, which reading the
    // final state would miss.
    QList<ExtensionState> states;
    QObject::connect(controller.get(), &TunnelController::extensionStateChanged,
                     [&](const ExtensionState& s) { states.append(s); });

    auto outcome = startInBackground();
    extensions.last().fail(activationError(QStringLiteral("The code signature is not valid.")));
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_EQ(outcome->errorDomain, QStringLiteral("OSSystemExtensionErrorDomain"));
    EXPECT_EQ(outcome->errorText, QStringLiteral("The code signature is not valid."));
    EXPECT_EQ(controller->extensionState(),
              ExtensionState::failed(QStringLiteral("The code signature is not valid.")));
    EXPECT_FALSE(controller->hasPendingActivation());
    // The profile is not saved when the provider could not be activated.
    EXPECT_TRUE(preferences.calls.isEmpty());

    // A failure is not remembered as an answer: the second start submits a request of its own and
    // the state returns to installing before anything has answered it.
    auto second = startInBackground();
    EXPECT_EQ(extensions.submitted.size(), 2u);
    EXPECT_EQ(controller->extensionState(), ExtensionState::installing());
    extensions.last().finish(SystemExtensionRequestResult::completed);
    ASSERT_TRUE(waitUntil([&] { return second->finished; }));
    EXPECT_EQ(states, (QList<ExtensionState>{
                          ExtensionState::installing(),
                          ExtensionState::failed(QStringLiteral("The code signature is not valid.")),
                          ExtensionState::installing(), ExtensionState::ready()}));
}

TEST_F(TunnelControllerTest, ApprovalGoesStraightToReady)
{
    QList<ExtensionState> states;
    QObject::connect(controller.get(), &TunnelController::extensionStateChanged,
                     [&](const ExtensionState& s) { states.append(s); });

    auto outcome = startInBackground();
    // The question about replacing version 0.1 with 0.2 is answered at once and reports no state
    // of its own, so the list at the end holds just three entries.
    EXPECT_EQ(extensions.last().askReplacement(QStringLiteral("0.1"), QStringLiteral("0.2")),
              SystemExtensionReplacementAction::replace);
    extensions.last().needApproval();
    ASSERT_TRUE(waitUntil([&] { return controller->extensionState() == ExtensionState::needsApproval(); }));
    // Needing approval is not an end: the start goes on waiting for the same request, which then
    // finishes it.
    EXPECT_FALSE(outcome->finished);
    extensions.last().finish(SystemExtensionRequestResult::completed);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_EQ(states, (QList<ExtensionState>{ExtensionState::installing(), ExtensionState::needsApproval(),
                                             ExtensionState::ready()}));
}

// What the request reports is applied on a later turn of the event loop, not inside the call. The
// state is therefore still installing straight after needApproval(), and tests must use
// waitUntil() before they expect the new one.
TEST_F(TunnelControllerTest, DelegateStateChangesWaitForTheirOwnTurn)
{
    auto outcome = startInBackground();
    extensions.last().needApproval();
    EXPECT_EQ(controller->extensionState(), ExtensionState::installing());
    ASSERT_TRUE(waitUntil([&] { return controller->extensionState() == ExtensionState::needsApproval(); }));
    extensions.last().finish(SystemExtensionRequestResult::completed);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
}

// Two starts wait on two requests, and just one of the requests is ever answered. That answer must
// end both starts with the same result, whichever request it belongs to.
TEST_F(TunnelControllerTest, ASecondCallerWhileARequestIsPendingIsNotLeftWaiting)
{
    struct Case {
        const char* name;
        int answering; // which request answers: 0 the first, 1 the second
        bool fails;
    };
    const Case cases[] = {
        {"first request finishes", 0, false},
        {"second request finishes", 1, false},
        {"first request fails", 0, true},
        {"second request fails", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the list makes index 0 and 1 mean this row's requests, and the new controller
        // forgets the activation reached in the row before.
        extensions.submitted.clear();
        controller = makeController();
        auto first = startInBackground();
        // The first start is brought as far as waiting for approval, so the second one arrives
        // while a request is truly pending.
        extensions.last().needApproval();
        ASSERT_TRUE(
            waitUntil([&] { return controller->extensionState() == ExtensionState::needsApproval(); }));
        auto second = startInBackground();
        ASSERT_EQ(extensions.submitted.size(), 2u);
        // In the row "second request fails", `answering` is 1 and `fails` is true: the second
        // request is denied, and the first start must report an error too although its own request
        // got no answer.
        auto& request = *extensions.submitted[std::size_t(c.answering)];
        if (c.fails)
            request.fail(activationError(QStringLiteral("denied")));
        else
            request.finish(SystemExtensionRequestResult::completed);
        ASSERT_TRUE(waitUntil([&] { return first->finished && second->finished; }));
        EXPECT_EQ(bool(first->errorDomain), c.fails);
        EXPECT_EQ(bool(second->errorDomain), c.fails);
        // The unanswered request must not count as pending any more, or the controller would seem
        // to wait for an activation that is already settled.
        EXPECT_FALSE(controller->hasPendingActivation());
    }
}

// Cancelling ends the start's own wait but not the activation request, which stays open and can
// still be answered afterwards.
TEST_F(TunnelControllerTest, CancellingAStartEndsItsWaitForApproval)
{
    CancelSource cancel;
    auto outcome = startInBackground({}, cancel.token());
    extensions.last().needApproval();
    cancel.cancel();
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_TRUE(outcome->cancelled);
    // Activation comes before the profile, so a start given up during approval has not touched the
    // store.
    EXPECT_TRUE(preferences.calls.isEmpty());

    // The approval that comes afterwards still makes the provider ready for the next start.
    extensions.last().finish(SystemExtensionRequestResult::completed);
    // The answer is applied on a later turn of the loop, so the pending flag is awaited before the
    // state is read.
    ASSERT_TRUE(waitUntil([&] { return !controller->hasPendingActivation(); }));
    EXPECT_EQ(controller->extensionState(), ExtensionState::ready());
    startAndActivate();
    // Still the one request from the cancelled start: its late approval served this start as well.
    EXPECT_EQ(extensions.submitted.size(), 1u);
}

// Four profiles that must be passed over stand before two that match. They differ by provider, by
// kind, by having no protocol and by letter case alone, so the provider's id has to match exactly.
TEST_F(TunnelControllerTest, LoadProfileTakesTheFirstProfileOfTheProviderOnly)
{
    VPNProtocol otherKind = tunnelProtocol(providerID);
    otherKind.kind = QStringLiteral("ikev2");
    const auto foreign = preferences.addProfile(tunnelProtocol(QStringLiteral("com.example.othervpn")));
    const auto wrongKind = preferences.addProfile(otherKind);
    const auto noProtocol = preferences.addProfile(std::nullopt);
    const auto caseDiffers =
        preferences.addProfile(tunnelProtocol(QStringLiteral("World.Orvane.Tarvelock.Tunnel")));
    const auto first = preferences.addProfile(tunnelProtocol(providerID), QStringLiteral("Old name"), false);
    const auto second = preferences.addProfile(tunnelProtocol(providerID));
    // A copy of the whole store, against which the profiles left at the end are compared.
    const auto before = preferences.profiles;

    QCoro::waitFor(controller->loadProfile());
    ASSERT_TRUE(controller->manager());
    startAndActivate();
    QCoro::waitFor(controller->removeProfile());

    // The first matching profile's id appears in every call after the listing: the start saves it
    // and loads it back, and the removal names the same one. The second match is never touched.
    EXPECT_EQ(preferences.calls,
              (QStringList{QStringLiteral("loadAll"), QStringLiteral("save %1").arg(first),
                           QStringLiteral("load %1").arg(first), QStringLiteral("remove %1").arg(first)}));
    for (const auto& id : {foreign, wrongKind, noProtocol, caseDiffers, second})
        EXPECT_TRUE(preferences.profile(id)) << id.toStdString();
    // Six profiles were added and one removed, so five remain.
    EXPECT_EQ(preferences.profiles.size(), before.size() - 1);
    // Each remaining profile is looked up by id in the copy, so a save that spilled over into
    // another profile would show as a changed protocol or name.
    for (std::size_t i = 0; i < preferences.profiles.size(); ++i) {
        const auto& kept = preferences.profiles[i];
        const auto original =
            std::find_if(before.begin(), before.end(), [&](const auto& p) { return p.id == kept.id; });
        ASSERT_NE(original, before.end());
        EXPECT_EQ(kept.protocol, original->protocol) << kept.id.toStdString();
        EXPECT_EQ(kept.localizedDescription, original->localizedDescription);
    }
}

// Calls that change the profile must run one after another in the order they were asked for. If
// two starts both found no profile and both saved, the store would end up with two.
TEST_F(TunnelControllerTest, OverlappingProfileCallsShareOneProfile)
{
    struct Row {
        const char* name;
        bool savedBefore;
        // Runs the overlapping calls; the store answers each one a little later.
        std::function<void(TunnelControllerTest&, QList<std::shared_ptr<Outcome>>&)> overlap;
        QStringList calls; // "ID" stands for the one profile's id
        bool profileKept;
    };
    // The store logs "save new" for a profile without an id and "save" with the id afterwards. In
    // the first row the first start logs "save new" and "load ID", and the second finds that
    // profile and logs "save ID" and "load ID"; a second "save new" would mean the starts had
    // overlapped.
    const Row rows[] = {
        {"two starts without a profile",
         false,
         [](TunnelControllerTest& t, auto& starts) {
             starts = {t.startInBackground(), t.startInBackground()};
         },
         {"save new", "load ID", "save ID", "load ID"},
         true},
        {"a start while the launch lists the saved profile",
         true,
         [](TunnelControllerTest& t, auto& starts) {
             // The load is begun first and the start must wait for its listing, or it would save a
             // new profile beside the saved one.
             TaskHandle::start([&t](CancelToken) -> QCoro::Task<> { co_await t.controller->loadProfile(); });
             starts = {t.startInBackground()};
         },
         {"loadAll", "save ID", "load ID"},
         true},
        {"a load asked for while a start saves",
         false,
         [](TunnelControllerTest& t, auto& starts) {
             starts = {t.startInBackground()};
             // No "loadAll" is expected for this load: the profile the start has just made already
             // answers it.
             TaskHandle::start([&t](CancelToken) -> QCoro::Task<> { co_await t.controller->loadProfile(); });
         },
         {"save new", "load ID"},
         true},
        {"a removal asked for while a start creates the profile",
         false,
         [](TunnelControllerTest& t, auto& starts) {
             starts = {t.startInBackground()};
             TaskHandle::start(
                 [&t](CancelToken) -> QCoro::Task<> { co_await t.controller->removeProfile(); });
         },
         {"save new", "load ID", "remove ID"},
         false},
        {"a second start and then a removal asked for while a start creates the profile",
         false,
         [](TunnelControllerTest& t, auto& starts) {
             starts = {t.startInBackground(), t.startInBackground()};
             // The removal is asked for last and must run last. Ahead of the second start, it
             // would leave that start to create the profile anew, and the row expects none to be
             // kept.
             TaskHandle::start(
                 [&t](CancelToken) -> QCoro::Task<> { co_await t.controller->removeProfile(); });
         },
         {"save new", "load ID", "save ID", "load ID", "remove ID"},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        preferences.profiles.clear();
        // Preparation runs without a delay, and the log is cleared after it, so only the
        // overlapping calls are compared.
        preferences.answerDelayMs = 0;
        controller = makeController();
        // With the provider already active, the starts go to the store instead of waiting for an
        // activation that nobody in this test would answer.
        makeReady();
        if (row.savedBefore)
            preferences.addProfile(tunnelProtocol(providerID));
        preferences.calls.clear();
        // The delay keeps the first call waiting at the store while the next one is made, which is
        // what makes them overlap.
        preferences.answerDelayMs = 5;

        QList<std::shared_ptr<Outcome>> starts;
        row.overlap(*this, starts);
        // Loads and removals have no Outcome to look at, so the controller's own busy flag has to
        // clear as well as the starts finish.
        ASSERT_TRUE(waitUntil([&] {
            return std::all_of(starts.begin(), starts.end(), [](const auto& s) { return s->finished; }) &&
                   !controller->isBusyWithTheProfile();
        }));
        for (const auto& start : starts)
            EXPECT_FALSE(start->errorDomain) << start->errorText.toStdString();
        const auto ids = [&] {
            QStringList found;
            for (const auto& profile : preferences.profiles)
                found.append(profile.id);
            return found;
        }();
        // The removed profile's id is the one its creation loaded back.
        const auto id = row.profileKept ? ids.value(0) : preferences.calls.value(1).section(u' ', 1);
        EXPECT_EQ(ids.size(), row.profileKept ? 1 : 0);
        // When the second call was "load profile-1", the part after the space gives "profile-1",
        // and "remove ID" becomes "remove profile-1".
        QStringList expected = row.calls;
        expected.replaceInStrings(QStringLiteral("ID"), id);
        EXPECT_EQ(preferences.calls, expected);
        EXPECT_EQ(bool(controller->manager()), row.profileKept);
        if (row.profileKept) {
            EXPECT_EQ(session().starts.size(), starts.size()) << "every start reached the one profile";
        }
    }
}

TEST_F(TunnelControllerTest, AStartGivenUpWhileTheProfileIsSavedNeverReachesTheTunnel)
{
    makeReady();
    preferences.answerDelayMs = 5;
    CancelSource cancel;
    auto outcome = startInBackground({}, cancel.token());
    // Shows that the start is still at the store, so the cancellation below really falls within
    // the save.
    ASSERT_FALSE(outcome->finished);
    cancel.cancel();
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_TRUE(outcome->cancelled);
    // The save already begun is carried through together with its load, so the controller keeps a
    // usable profile. Only the step after it, starting the tunnel, is left out.
    EXPECT_EQ(preferences.calls, (QStringList{QStringLiteral("save new"), QStringLiteral("load profile-1")}));
    EXPECT_TRUE(session().starts.isEmpty());
}

// The store does hold a matching profile, but the listing fails. loadProfile() does not throw; it
// leaves the controller without a profile and with the status invalid.
TEST_F(TunnelControllerTest, AFailedProfileListMeansNoProfile)
{
    preferences.addProfile(tunnelProtocol(providerID));
    preferences.loadAllError = Error(QStringLiteral("NEVPNErrorDomain"), 5, QStringLiteral("unreadable"));
    QCoro::waitFor(controller->loadProfile());
    EXPECT_FALSE(controller->manager());
    EXPECT_EQ(controller->status(), VPNStatus::invalid);
    ASSERT_TRUE(controller->observer());
    // An observer is still registered, but it is tied to no connection.
    EXPECT_EQ(center.senderOf(*controller->observer()), nullptr);
}

// The saved profile has a wrong value in each setting the controller decides, plus one it does not
// know. A start must put the former right and leave "mtu" at 1280.
TEST_F(TunnelControllerTest, EverySaveRewritesTheProfileSettings)
{
    VPNProtocol stale = tunnelProtocol(providerID);
    stale.includeAllNetworks = true;
    stale.excludeLocalNetworks = false;
    stale.otherSettings.insert(QStringLiteral("mtu"), 1280);
    const auto id = preferences.addProfile(stale, QStringLiteral("Renamed by hand"), false);
    QCoro::waitFor(controller->loadProfile());

    auto outcome = startInBackground({{QStringLiteral("device_id"), QStringLiteral("d1")}});
    extensions.last().finish(SystemExtensionRequestResult::completed);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));

    const auto* saved = preferences.profile(id);
    ASSERT_TRUE(saved && saved->protocol);
    EXPECT_EQ(saved->protocol->providerBundleIdentifier, providerID);
    EXPECT_EQ(saved->protocol->serverAddress, QStringLiteral("panel.example"));
    EXPECT_FALSE(saved->protocol->includeAllNetworks);
    EXPECT_TRUE(saved->protocol->excludeLocalNetworks);
    EXPECT_EQ(saved->protocol->otherSettings.value(QStringLiteral("mtu")), 1280);
    EXPECT_EQ(saved->localizedDescription, QStringLiteral("Tarvelock"));
    EXPECT_TRUE(saved->enabled);
    // The options reach the session unchanged, in a single start.
    EXPECT_EQ(session().starts,
              (QList<QMap<QString, QString>>{{{QStringLiteral("device_id"), QStringLiteral("d1")}}}));
}

// The two failures come from different steps, first the save and then the session's start. Each
// must reach the caller with its own error and leave the existing profile in use.
TEST_F(TunnelControllerTest, StartFailures)
{
    startAndActivate();
    const auto saved = controller->manager();

    preferences.saveError = Error(QStringLiteral("NEVPNErrorDomain"), 5, QStringLiteral("cannot write"));
    auto outcome = startInBackground();
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_EQ(outcome->errorDomain, QStringLiteral("NEVPNErrorDomain"));
    EXPECT_EQ(controller->manager(), saved);
    // Without this reset the next start would fail at the save again and never reach the session's
    // error.
    preferences.saveError.reset();

    session().startError = Error(QStringLiteral("NEVPNErrorDomain"), 3, QStringLiteral("refused"));
    outcome = startInBackground();
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_EQ(outcome->errorText, QStringLiteral("refused"));
    // Neither failure made the controller create another profile.
    EXPECT_EQ(preferences.profiles.size(), 1u);
}

TEST_F(TunnelControllerTest, StatusFollowsOnlyTheProfilesConnection)
{
    const auto other = preferences.addProfile(tunnelProtocol(QStringLiteral("com.example.othervpn")));
    startAndActivate();
    EXPECT_EQ(controller->status(), VPNStatus::disconnected);

    QList<VPNStatus> seen;
    QObject::connect(controller.get(), &TunnelController::statusChanged,
                     [&](VPNStatus s) { seen.append(s); });
    session().setStatus(VPNStatus::connecting);
    session().setStatus(VPNStatus::connected);
    // The foreign session reports through the same centre. Its change must neither alter the
    // status nor show up in `seen`.
    preferences.session(other)->setStatus(VPNStatus::disconnecting);
    EXPECT_EQ(controller->status(), VPNStatus::connected);
    EXPECT_EQ(seen, (QList<VPNStatus>{VPNStatus::connecting, VPNStatus::connected}));
    // The observer is replaced when a profile is taken up, not added to; a leftover one would
    // still be counted here.
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST_F(TunnelControllerTest, RemovingTheProfile)
{
    // With no profile only the observer is renewed.
    QCoro::waitFor(controller->removeProfile());
    EXPECT_TRUE(preferences.calls.isEmpty());
    EXPECT_EQ(controller->status(), VPNStatus::invalid);
    ASSERT_TRUE(controller->observer());
    EXPECT_EQ(center.senderOf(*controller->observer()), nullptr);

    startAndActivate();
    // The session is held separately because session() goes through manager(), which is null once
    // the profile is removed.
    const auto first =
        std::static_pointer_cast<FakeTunnelProviderSession>(controller->manager()->connection());
    first->setStatus(VPNStatus::connected);
    // The store refuses the removal, yet the controller must stop the tunnel, drop the profile and
    // show invalid all the same.
    preferences.removeError = Error(QStringLiteral("NEVPNErrorDomain"), 5, QStringLiteral("cannot remove"));
    QCoro::waitFor(controller->removeProfile());
    EXPECT_EQ(first->stops, 1);
    EXPECT_FALSE(controller->manager());
    EXPECT_EQ(controller->status(), VPNStatus::invalid);
    EXPECT_EQ(center.senderOf(*controller->observer()), nullptr);
    preferences.removeError.reset();

    // The next start makes a profile of its own instead of reusing the removed one.
    preferences.profiles.clear();
    // The store was emptied, so the one profile counted below can only be the new one.
    startAndActivate();
    EXPECT_EQ(preferences.profiles.size(), 1u);
    // `first` still owns the old session, so a new session cannot happen to get the same address
    // and the comparison is sound.
    EXPECT_NE(controller->manager()->connection(), first);
}

TEST_F(TunnelControllerTest, WaitUntilStopped)
{
    // Stopped already: no tick at all.
    QCoro::waitFor(controller->waitUntilStopped(15));
    // With no profile the status is invalid, which counts as stopped. The second wait covers a
    // profile whose session is disconnected.
    EXPECT_TRUE(time.sleeps.isEmpty());
    startAndActivate();
    QCoro::waitFor(controller->waitUntilStopped(15));
    EXPECT_TRUE(time.sleeps.isEmpty());

    // Never stops: gives up after the time-out, in 250 ms ticks.
    session().setStatus(VPNStatus::connected);
    // 15 seconds in steps of 0.25 make 60 sleeps and move the clock from 1000 to 1015. The step is
    // exact in binary, so the sum gathers no rounding error.
    const double began = time.now;
    QCoro::waitFor(controller->waitUntilStopped(15));
    EXPECT_DOUBLE_EQ(time.now - began, 15);
    EXPECT_EQ(time.sleeps.size(), 60);
    EXPECT_TRUE(std::all_of(time.sleeps.begin(), time.sleeps.end(), [](double s) { return s == 0.25; }));

    // Stops part-way: ends at the next tick.
    time.sleeps.clear();
    // The session stops during the third sleep, and the check after that sleep ends the wait, so
    // no fourth one is recorded.
    time.onSleep = [&] {
        if (time.sleeps.size() == 3)
            session().setStatus(VPNStatus::disconnected);
    };
    QCoro::waitFor(controller->waitUntilStopped(15));
    EXPECT_EQ(time.sleeps.size(), 3);
}

// Three of the six states take commands: connecting, connected and reasserting. In the others
// send() gives no reply and the session sees no message.
TEST_F(TunnelControllerTest, SendReachesTheProviderOnlyWhileTheTunnelTakesCommands)
{
    startAndActivate();
    session().reply = QByteArray("{\"state\":\"Running\"}");
    struct Case {
        VPNStatus status;
        bool sent;
    };
    const Case cases[] = {
        {VPNStatus::invalid, false},  {VPNStatus::disconnected, false}, {VPNStatus::connecting, true},
        {VPNStatus::connected, true}, {VPNStatus::reasserting, true},   {VPNStatus::disconnecting, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.status));
        // Messages are cleared for each row, so the count below is 1 or 0 for that row alone.
        session().messages.clear();
        session().setStatus(c.status);
        const auto reply = QCoro::waitFor(controller->send(ProviderCommand::status()));
        EXPECT_EQ(session().messages.size(), c.sent ? 1 : 0);
        const std::optional<QByteArray> expected =
            c.sent ? std::optional<QByteArray>(QByteArray("{\"state\":\"Running\"}")) : std::nullopt;
        // The provider's bytes come back as they were, neither parsed nor reformatted.
        EXPECT_EQ(reply, expected);
    }
}

// The comparison is byte for byte, so the order of the keys counts too: "panel_url" stands before
// "device_id", which a QJsonObject would sort the other way round. The quote inside the token is
// escaped, while the slashes of the address are not.
TEST_F(TunnelControllerTest, CommandsAreCompactJSON)
{
    startAndActivate();
    session().setStatus(VPNStatus::connected);
    QCoro::waitFor(controller->send(ProviderCommand::status()));
    QCoro::waitFor(controller->send(ProviderCommand::allowIncoming(false)));
    QCoro::waitFor(controller->send(ProviderCommand::signOut()));
    QCoro::waitFor(controller->send(ProviderCommand::token(
        QStringLiteral("https://panel.example"), QStringLiteral("dev-1"), QStringLiteral("tok\"en"))));
    EXPECT_EQ(session().messages,
              (QList<QByteArray>{"{\"cmd\":\"status\"}", "{\"cmd\":\"allow_incoming\",\"allow\":false}",
                                 "{\"cmd\":\"sign_out\"}",
                                 "{\"cmd\":\"token\",\"panel_url\":\"https://"
                                 "panel.example\",\"device_id\":\"dev-1\",\"device_token\":\"tok\\\"en\"}"}));
}

// Whatever goes wrong, the caller gets an empty result and no exception. `messagesSent` tells the
// cases apart: 1 when the message reached the session and failed there, 0 when it was stopped
// before.
TEST_F(TunnelControllerTest, EverySendFailureGivesNoReply)
{
    struct Case {
        const char* name;
        std::function<void(FakeTunnelProviderSession&)> arrange;
        std::function<ProviderCommand()> command;
        int messagesSent;
    };
    const Case cases[] = {
        {"refused message",
         [](auto& s) { s.messageError = Error(QStringLiteral("NEVPNErrorDomain"), 3, QStringLiteral("no")); },
         ProviderCommand::status, 1},
        {"answer without data", [](auto& s) { s.reply.reset(); }, ProviderCommand::status, 1},
        {"not a provider session", [](auto& s) { s.isProviderSession = false; }, ProviderCommand::status, 0},
        {"text that is not Unicode", [](auto&) {},
         [] {
             // 0xD800 is half of a surrogate pair and has no valid UTF-8 form on its own, so the
             // command cannot be encoded and nothing is sent.
             return std::move(ProviderCommand(QStringLiteral("token"))
                                  .set(QStringLiteral("device_token"), QString(QChar(0xD800))));
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        preferences.profiles.clear();
        controller = makeController(0.05);
        startAndActivate();
        session().reply = QByteArray("{}");
        session().setStatus(VPNStatus::connected);
        // The fault is set only after a successful start and with the status connected. Otherwise
        // the start itself could fail, or send() could refuse because of the status and hide the
        // case meant here.
        c.arrange(session());
        EXPECT_EQ(QCoro::waitFor(controller->send(c.command())), std::nullopt);
        EXPECT_EQ(session().messages.size(), c.messagesSent);
    }
}

// Giving no reply is only half of it: the message handed to the provider must be let go as well,
// or its coroutine would stay suspended after the send is over.
TEST_F(TunnelControllerTest, AnAbandonedSendGivesNoReplyAndLeavesNothingWaiting)
{
    struct Case {
        const char* name;
        double sendTimeout;
        int cancelAfterMs; // negative: the caller never gives up
    };
    const Case cases[] = {
        {"no answer in time", 0.05, -1},
        {"the caller cancels", 60, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        preferences.profiles.clear();
        controller = makeController(c.sendTimeout);
        startAndActivate();
        session().setStatus(VPNStatus::connected);
        // A provider that never answers: its wait ends only when the send lets go of it.
        int waiting = 0;
        // `waiting` goes up on entry and down on either way out, so it counts the calls still
        // suspended. The lambda refers to a local variable, which has to live until that count is
        // back at 0.
        session().replier = [&waiting](QByteArray, CancelToken token) -> QCoro::Task<std::optional<Bytes>> {
            ++waiting;
            try {
                co_await sleepFor(3600.0, token);
            } catch (...) {
                --waiting;
                // The exception is passed on after counting, so the send sees the cancellation and
                // not a made-up answer.
                throw;
            }
            --waiting;
            co_return QByteArray("late");
        };
        CancelSource cancel;
        if (c.cancelAfterMs >= 0)
            QTimer::singleShot(c.cancelAfterMs, [&] { cancel.cancel(); });
        EXPECT_EQ(QCoro::waitFor(controller->send(ProviderCommand::status(), cancel.token())), std::nullopt);
        // The provider's coroutine may unwind a little after send() has returned, so the count is
        // awaited instead of read once.
        EXPECT_TRUE(waitUntil([&] { return waiting == 0; })) << "the provider message is still awaited";
    }
}

// The only profile belongs to another provider, so loading leaves the controller without one.
// Commands must then neither call the store nor reach that other profile's session.
TEST_F(TunnelControllerTest, WithoutAProfileNothingReachesThePlatform)
{
    preferences.addProfile(tunnelProtocol(QStringLiteral("com.example.othervpn")));
    QCoro::waitFor(controller->loadProfile());
    // Drops the listing made by the load, so the log shows only what the sends cause.
    preferences.calls.clear();
    for (const auto& command :
         {ProviderCommand::status(), ProviderCommand::allowIncoming(true), ProviderCommand::signOut()})
        EXPECT_EQ(QCoro::waitFor(controller->send(command)), std::nullopt);
    EXPECT_TRUE(preferences.calls.isEmpty());
    EXPECT_TRUE(preferences.session(preferences.profiles.front().id)->messages.isEmpty());
}
