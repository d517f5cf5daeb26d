/*
 * Exercises an AppModel from launch to shutdown of its status poll, with fakes in place of the
 * keychain, the defaults, the panel, the tunnel session and the clock. A test first seeds the
 * stores and the tunnel profile, then launches, because launch is when the model reads them. After
 * that it acts on the model or on a fake and compares what the model shows with what the fakes
 * recorded. Much of the work runs in tasks, so a test uses waitUntil for something that must
 * happen, and drain before it claims that nothing more did.
 */
#include "ModelFixture.h"

#include "TarvelockCore/TaskHandle.h"
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Panel/PanelDefaults.h"
#include "TarvelockKit/Panel/PanelProblem.h"
#include "TarvelockKit/Store/KeychainError.h"
#include "TarvelockKit/Usage/Analytics.h"

#include <QJsonDocument>

#include <stdexcept>

using namespace tarvelock;
using namespace tarvelock::test;

namespace {

// Only the picture varies between calls, so two results differ in that field or not at all.
// Passing std::string() gives a picture that is present but empty, which is not the same as
// std::nullopt.
Member member(std::string picture = "https://pictures.test/ada.png")
{
    return Member{"Ada Lovelace", "ada@example.test", std::move(picture)};
}

// Builds the bytes the tunnel answers to a status command. Equal arguments must give equal bytes,
// since the poll tests rely on that to send the same reply twice.
QByteArray statusJson(std::optional<Member> who, std::optional<std::string> address,
                      bool allowIncoming = false)
{
    EngineStatus status;
    status.state = "Running";
    status.signedIn = true;
    status.allowIncoming = allowIncoming;
    status.member = std::move(who);
    // Without an address the status has no thisDevice at all, so the model is offered nothing to
    // store as its address.
    if (address) {
        Device self;
        self.name = "this-computer";
        self.dnsName = "this-computer.net.test";
        self.address = *address;
        self.os = "linux";
        self.online = true;
        status.thisDevice = self;
    }
    // The other device is added whatever the arguments are, so the decoded list has one entry even
    // when thisDevice is set; this computer is not counted in it.
    Device other;
    other.name = "phone";
    other.dnsName = "phone.net.test";
    other.address = "100.64.0.9";
    other.os = "android";
    status.devices.push_back(other);
    return status.toJson();
}

// Lets an ordinary test body run a coroutine to its end: the body starts as a task, and waitUntil
// waits for the flag set after its co_await. The ASSERT returns from this helper only, so a test
// goes on after a time-out here and its own checks must still make sense.
void runAwaited(std::function<QCoro::Task<>()> body)
{
    bool done = false;
    TaskHandle::start([&](CancelToken) -> QCoro::Task<> {
        co_await body();
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }));
}

// Adds nothing to the fixture; the type gives these tests a suite name of their own.
class AppModelStateTest : public ModelFixture {};

// Launch.

TEST_F(AppModelStateTest, LaunchLoadsTheStoredStateAndSendsTheTokenOnceAfterTheOpenedEvent)
{
    const auto device = storeDevice();
    defaults->setData(AppModel::memberKey, member().toJson());
    defaults->setString(AppModel::addressKey, QStringLiteral("100.64.0.1"));
    addProfile(VPNStatus::connected);

    // Calls start() itself instead of launch(), so the checks below run before any task has had a
    // chance to go on.
    model->start();
    // The stored values are there before the launch task has waited for anything.
    EXPECT_TRUE(model->device() == device);
    EXPECT_EQ(model->member(), member());
    EXPECT_EQ(model->address(), QStringLiteral("100.64.0.1"));

    // The wait ends at the first command. The drain after it gives a second token time to show up,
    // which the exact comparison of the log would then report.
    ASSERT_TRUE(waitUntil([&] { return commands().size() == 1; }));
    drain();
    // The log holds panel events and tunnel commands in one sequence, so this checks their order
    // as well as their number.
    EXPECT_EQ(log, (QStringList{QStringLiteral("event app_opened"), QStringLiteral("cmd token")}));
    const auto token = QJsonDocument::fromJson(session().messages.first()).object();
    EXPECT_EQ(token.value(QStringLiteral("panel_url")).toString(), device.panelURL);
    EXPECT_EQ(token.value(QStringLiteral("device_id")).toString(), device.deviceID);
    // EXPECT_TRUE over a comparison reports only the expression when it fails, whereas EXPECT_EQ
    // would print both tokens into the test output.
    EXPECT_TRUE(token.value(QStringLiteral("device_token")).toString() == device.deviceToken);
}

TEST_F(AppModelStateTest, LaunchSendsTheTokenOnlyToAConnectedTunnelOfASignedInMac)
{
    struct Row {
        const char* name;
        bool signedIn;
        VPNStatus status;
        bool tokenSent;
    };
    // Both conditions have to hold. Connecting and reasserting are listed because a tunnel in such
    // a state is neither up nor down, and it must not get the token at launch either.
    const Row rows[] = {
        {"signed in, connected", true, VPNStatus::connected, true},
        {"signed in, connecting", true, VPNStatus::connecting, false},
        {"signed in, reasserting", true, VPNStatus::reasserting, false},
        {"signed in, disconnected", true, VPNStatus::disconnected, false},
        {"signed out, connected", false, VPNStatus::connected, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a fresh model and empty stores. The signed-out row stores no device and
        // removes none, so it would fail if the device of the row before it were still there.
        restart();
        if (row.signedIn)
            storeDevice();
        addProfile(row.status);
        launch();
        EXPECT_EQ(commands(), row.tokenSent ? QStringList{QStringLiteral("token")} : QStringList{});
        EXPECT_EQ(panel->events(), QStringList{QStringLiteral("app_opened")});
    }
}

TEST_F(AppModelStateTest, LaunchTreatsAnUndecodableMemberOrRecordAsAbsent)
{
    // The picture may be absent from a stored member but the mail address may not, so a name alone
    // does not decode.
    defaults->setData(AppModel::memberKey, QByteArrayLiteral("{\"name\":\"Ada\"}"));
    // The item goes straight into the fake under the service and account that TokenStore uses,
    // because storeDevice() would write a record that decodes. Reading it succeeds and only
    // decoding fails, which is why the model must not report a locked keychain.
    keychain->items.push_back({{TokenStore::appService, TokenStore::deviceAccount, std::nullopt, true},
                               QByteArrayLiteral("not json")});
    launch();
    EXPECT_FALSE(model->device());
    EXPECT_FALSE(model->keychainLocked()) << "a record that does not decode is no record";
    EXPECT_FALSE(model->member());
    EXPECT_FALSE(model->address());
}

// A failed read must stay distinct from a missing record. Taken for a missing one, it would let a
// new sign-in overwrite credentials that are still in the store.
TEST_F(AppModelStateTest, AStoreThatCannotBeReadAtLaunchIsReadAgainWhenItHasNewsAndNeverSignedOver)
{
    const Member ada{"Ada", "ada@example.test", std::nullopt};
    struct Row {
        const char* name;
        Keychain::Status failure;
    };
    // The two failures differ in code and text but must have the same effect: keychainLocked()
    // covers any of these failed reads, not just a store that says it is locked.
    const Row rows[] = {
        {"locked", {-25308, QStringLiteral("The secret store is locked.")}},
        {"not answering", {-25291, QStringLiteral("The secret store did not answer within 5000 ms.")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        const auto device = storeDevice();
        defaults->setData(AppModel::memberKey, ada.toJson());
        defaults->setString(AppModel::addressKey, QStringLiteral("100.64.0.7"));
        addProfile(VPNStatus::connected);
        // Makes reads fail while the stored item stays in place, so it has to come after
        // storeDevice() and before launch().
        keychain->copyStatus = row.failure;
        launch();
        EXPECT_FALSE(model->device());
        EXPECT_TRUE(model->keychainLocked());
        // The member and the address come from the defaults, not from the keychain, so they load
        // even though the device does not.
        EXPECT_EQ(model->member(), ada);
        EXPECT_EQ(model->address(), QStringLiteral("100.64.0.7"));
        // The tunnel is connected, yet there are no credentials to send it until the record can be
        // read.
        EXPECT_TRUE(commands().isEmpty());

        // No sign-in may replace the record the store still holds.
        model->beginSignIn();
        // Gives a sign-in that had started after all the time to reach the panel or open a window
        // before the counts are checked for zero.
        drain();
        EXPECT_EQ(model->signIn(), SignIn::idle());
        EXPECT_EQ(panel->count(QStringLiteral("/device-sign-ins")), 0);
        EXPECT_EQ(windowOpens, 0);

        // News while the store still cannot be read changes nothing.
        int changes = 0;
        const auto counting = QObject::connect(model.get(), &AppModel::changed, [&] { ++changes; });
        keychainWatch->announce();
        EXPECT_TRUE(model->keychainLocked());
        EXPECT_EQ(changes, 0);

        // Once it can, the device is there, and the running tunnel gets its credentials.
        keychain->copyStatus.reset();
        // The model reads the store within this call, so the device is checked at once. The token
        // goes out from a task and has to be waited for.
        keychainWatch->announce();
        EXPECT_EQ(model->device(), device);
        EXPECT_FALSE(model->keychainLocked());
        EXPECT_GE(changes, 1);
        EXPECT_TRUE(waitUntil([&] { return commands() == QStringList{QStringLiteral("token")}; }));
        // The counter is a local of this pass while the model lives on until it is replaced, so
        // the connection must end before the counter does.
        QObject::disconnect(counting);

        // Later news reads nothing.
        const auto reads = keychain->calls.size();
        keychainWatch->announce();
        model->retryLockedKeychain();
        EXPECT_EQ(keychain->calls.size(), reads);
        drain();
        EXPECT_EQ(commands(), QStringList{QStringLiteral("token")});
    }
}

// The counterpart of the test before it: when the retried read succeeds and finds no record, the
// user is plainly signed out and beginSignIn() must work again.
TEST_F(AppModelStateTest, AStoreThatHoldsNoRecordWhenItCanBeReadIsSignedOut)
{
    keychain->copyStatus = Keychain::Status{-25308, QStringLiteral("The secret store is locked.")};
    launch();
    EXPECT_TRUE(model->keychainLocked());
    keychain->copyStatus.reset();
    model->retryLockedKeychain();
    EXPECT_FALSE(model->keychainLocked());
    EXPECT_FALSE(model->device());
    model->beginSignIn();
    EXPECT_NE(model->signIn(), SignIn::idle());
}

// The fixture has built the model but nothing has called start(), so the constructor alone must
// leave the stores, the tunnel preferences and the panel untouched.
TEST_F(AppModelStateTest, CreatingTheModelLoadsNothing)
{
    EXPECT_TRUE(keychain->calls.empty());
    EXPECT_TRUE(preferences.calls.isEmpty());
    EXPECT_TRUE(panel->requests.isEmpty());
    EXPECT_EQ(model->tunnel().status(), VPNStatus::invalid);
    EXPECT_EQ(model->signIn(), SignIn::idle());
}

// Tunnel status changes.

TEST_F(AppModelStateTest, StatusTransitionsSendUsageEventsOnlyOnTheExactChanges)
{
    struct Row {
        const char* name;
        VPNStatus atLaunch;
        std::vector<VPNStatus> changes;
        QStringList events;
    };
    using S = VPNStatus;
    const auto connected = QStringLiteral("connected");
    const auto disconnected = QStringLiteral("disconnected");
    // An event depends on the previous status and the new one together. Connected to disconnected
    // reports "disconnected", but going through disconnecting reports nothing, since neither step
    // is that exact pair. Arriving at connected from connecting, reasserting or disconnected
    // reports "connected". Being connected already at launch is no change and reports nothing.
    const Row rows[] = {
        {"connected, disconnected", S::connected, {S::disconnected}, {disconnected}},
        {"through disconnecting", S::connected, {S::disconnecting, S::disconnected}, {}},
        {"coming up", S::invalid, {S::connecting, S::connected}, {connected}},
        {"reasserting and back", S::connected, {S::reasserting, S::connected}, {connected}},
        {"up and down twice",
         S::disconnected,
         {S::connected, S::disconnected, S::connected, S::disconnected},
         {connected, disconnected, connected, disconnected}},
        {"already connected at launch", S::connected, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        addProfile(row.atLaunch);
        launch();
        for (const auto status : row.changes)
            profileSession->setStatus(status);
        auto expected = QStringList{QStringLiteral("app_opened")} + row.events;
        // Waiting for at least the expected number lets a surplus event end the wait and fail the
        // comparison below. For rows without events the wait is met at once by app_opened, and the
        // drain does the work of catching unwanted ones.
        EXPECT_TRUE(waitUntil([&] { return panel->events().size() >= expected.size(); }));
        drain();
        EXPECT_EQ(panel->events(), expected);
    }
}

TEST_F(AppModelStateTest, TheEngineStatusIsClearedWheneverTheTunnelIsNotConnected)
{
    addProfile(VPNStatus::connected);
    statusReply = statusJson(member(), "100.64.0.1");
    launch();
    // Launch asks for no status, so a refresh is needed before there is an engine status to clear.
    runAwaited([&] { return model->refresh(); });
    ASSERT_TRUE(model->engine());

    int changes = 0;
    QObject::connect(model.get(), &AppModel::changed, [&] { ++changes; });
    // Reasserting is the mildest way to leave connected, and it already clears the status. The
    // checks follow directly because the model reacts within setStatus().
    profileSession->setStatus(VPNStatus::reasserting);
    EXPECT_FALSE(model->engine());
    EXPECT_GE(changes, 1);
    // Member and address outlive the tunnel.
    EXPECT_EQ(model->member(), member());
    EXPECT_EQ(model->address(), QStringLiteral("100.64.0.1"));
}

// Refresh.

TEST_F(AppModelStateTest, RefreshAsksOnlyWhenConnectedOrPreviewedAsConnected)
{
    // An absent preview leaves isConnected() to the tunnel's real status, while true or false
    // overrides it. The columns "asks" and "connected" are separate because a preview can make the
    // model look connected although no command goes out.
    struct Row {
        const char* name;
        VPNStatus status;
        std::optional<bool> preview;
        bool asks;
        bool connected;
    };
    const Row rows[] = {
        {"connected", VPNStatus::connected, std::nullopt, true, true},
        {"connecting", VPNStatus::connecting, std::nullopt, false, false},
        {"reasserting", VPNStatus::reasserting, std::nullopt, false, false},
        {"connected, preview off", VPNStatus::connected, false, false, false},
        // A tunnel coming up takes commands, so only the preview makes this refresh ask.
        {"connecting, preview on", VPNStatus::connecting, true, true, true},
        // The controller itself refuses to message a tunnel that is down.
        {"disconnected, preview on", VPNStatus::disconnected, true, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        addProfile(row.status);
        statusReply = statusJson(member(), "100.64.0.1");
        launch();
        model->setPreviewConnected(row.preview);
        EXPECT_EQ(model->isConnected(), row.connected);
        runAwaited([&] { return model->refresh(); });
        EXPECT_EQ(commands().contains(QStringLiteral("status")), row.asks);
        EXPECT_EQ(model->engine().has_value(), row.asks);
    }
}

TEST_F(AppModelStateTest, RefreshStoresTheMemberAndAddressOnlyWhenTheyChange)
{
    addProfile(VPNStatus::connected);
    launch();
    // Each call is one full round: the given reply is put in place, then a refresh runs to its
    // end. An absent value stands for a tunnel that gives no reply.
    const auto refresh = [&](std::optional<QByteArray> reply) {
        statusReply = std::move(reply);
        runAwaited([&] { return model->refresh(); });
    };

    refresh(statusJson(member(), "100.64.0.1"));
    // The order matters here: the member is written before the address.
    EXPECT_EQ(modelWrites(), (QStringList{AppModel::memberKey, AppModel::addressKey}));
    ASSERT_TRUE(model->engine());
    EXPECT_EQ(model->engine()->devices.size(), 1u);

    refresh(statusJson(member(), "100.64.0.1"));
    EXPECT_EQ(modelWrites().size(), 2) << "an equal Member and address are not stored again";

    refresh(statusJson(member("https://pictures.test/new.png"), "100.64.0.1"));
    EXPECT_EQ(modelWrites().last(), AppModel::memberKey);
    ASSERT_TRUE(model->member());
    EXPECT_EQ(model->member()->picture, "https://pictures.test/new.png");

    // The count goes from 2 to 3 with the new picture, to 4 with the empty one and to 5 with the
    // absent one. The address stays equal throughout and adds no write.
    refresh(statusJson(member(std::string()), "100.64.0.1"));
    refresh(statusJson(Member{"Ada Lovelace", "ada@example.test", std::nullopt}, "100.64.0.1"));
    EXPECT_EQ(modelWrites().size(), 5) << "an absent picture differs from an empty one";
    // Decodes the stored bytes again, so that the absent picture is shown to survive storage and
    // not just to be right in memory.
    ASSERT_TRUE(defaults->data(AppModel::memberKey));
    EXPECT_EQ(decodeJson<Member>(*defaults->data(AppModel::memberKey)).picture, std::nullopt);

    const auto before = modelWrites().size();
    // A status that names neither member nor address is still taken over as the engine status, but
    // it must not erase what is stored from earlier ones.
    refresh(statusJson(std::nullopt, std::nullopt));
    EXPECT_EQ(modelWrites().size(), before);
    ASSERT_TRUE(model->member());
    EXPECT_EQ(model->member()->name, "Ada Lovelace");
    EXPECT_EQ(model->address(), QStringLiteral("100.64.0.1"));
    ASSERT_TRUE(model->engine());
    EXPECT_FALSE(model->engine()->member);

    // The address is stored on its own account, even when the reply carries no member.
    refresh(statusJson(std::nullopt, "100.64.0.2"));
    EXPECT_EQ(defaults->string(AppModel::addressKey), std::optional<QString>(QStringLiteral("100.64.0.2")));

    const auto engine = model->engine();
    // Cut-off JSON fails to decode. The model keeps the last good status in that case instead of
    // clearing it.
    refresh(QByteArrayLiteral("{\"state\":"));
    refresh(std::nullopt);
    EXPECT_EQ(model->engine(), engine) << "a reply that does not decode, or none, changes nothing";
}

TEST_F(AppModelStateTest, AllowIncomingSendsTheCommandThenRefreshes)
{
    addProfile(VPNStatus::connected);
    launch();
    statusReply = statusJson(member(), "100.64.0.1", true);
    runAwaited([&] { return model->setAllowIncoming(true); });
    ASSERT_EQ(commands(), (QStringList{QStringLiteral("allow_incoming"), QStringLiteral("status")}));
    // No device is stored, so launch sent no token and the first message of the session is the
    // allow_incoming command.
    EXPECT_EQ(QJsonDocument::fromJson(session().messages.first()).object().value(QStringLiteral("allow")),
              QJsonValue(true));
    ASSERT_TRUE(model->engine());
    EXPECT_TRUE(model->engine()->allowIncoming);
}

// Status poll.

TEST_F(AppModelStateTest, PollingRefreshesAtOnceThenEveryTwoSecondsWithOneTaskAtMost)
{
    addProfile(VPNStatus::connected);
    statusReply = statusJson(member(), "100.64.0.1");
    launch();
    // The budget is the number of sleeps the fake clock lets finish. At 0 each poll stops in its
    // first sleep, so it has to be set before polling starts.
    time.budget = 0;

    model->startPolling();
    model->startPolling();
    // Both starts send a status command, hence two, but only one sleeper may remain because the
    // second start replaces the first poll.
    ASSERT_TRUE(waitUntil([&] { return time.waiting() == 1; }));
    EXPECT_EQ(commands().count(QStringLiteral("status")), 2) << "each start refreshes at once";
    EXPECT_EQ(time.sleeps.last(), 2.0);

    for (int round = 1; round <= 3; ++round) {
        time.budget = 1;
        ASSERT_TRUE(waitUntil([&] { return commands().count(QStringLiteral("status")) == 2 + round; }));
        // Waits until the poll has used up its one sleep and is asleep again. Granting the next
        // one earlier would blur which round sent which command.
        ASSERT_TRUE(waitUntil([&] { return time.waiting() == 1 && *time.budget == 0; }));
    }
    drain();
    EXPECT_EQ(commands().count(QStringLiteral("status")), 5) << "the replaced poll ended";

    model->stopPolling();
    EXPECT_FALSE(model->isPolling());
    ASSERT_TRUE(waitUntil([&] { return time.waiting() == 0; }));
    // Would allow five more rounds if a poll had survived stopPolling(), so an unchanged count of
    // 5 means something.
    time.budget = 5;
    drain();
    EXPECT_EQ(commands().count(QStringLiteral("status")), 5);
    // Stopping again with no poll running has to be harmless.
    model->stopPolling();
}

TEST_F(AppModelStateTest, APollThatBringsTheSameBytesAgainReadsAndTellsNothing)
{
    addProfile(VPNStatus::connected);
    const auto plain = statusJson(member(), "100.64.0.1");
    // Each reply in an array of its own, as the provider's replies come.
    const auto fresh = [](const QByteArray& bytes) { return QByteArray(bytes.constData(), bytes.size()); };
    statusReply = fresh(plain);
    launch();
    time.budget = 0;
    int changes = 0;
    QObject::connect(model.get(), &AppModel::changed, [&] { ++changes; });
    int polls = 0;
    // Runs exactly one more poll. The reply is set before the budget, since the budget is what
    // lets the sleeping poll go on, and the last wait makes sure the reply has been dealt with
    // before the caller looks at the model.
    const auto poll = [&](QByteArray reply) {
        statusReply = fresh(reply);
        time.budget = 1;
        ++polls;
        ASSERT_TRUE(waitUntil([&] { return commands().count(QStringLiteral("status")) == polls; }));
        ASSERT_TRUE(waitUntil([&] { return time.waiting() == 1 && *time.budget == 0; }));
    };

    model->startPolling();
    // The first refresh of a poll comes without a sleep and so not through the helper; it is
    // counted by hand to keep the expected number of commands right.
    ++polls;
    ASSERT_TRUE(waitUntil([&] { return time.waiting() == 1; }));
    ASSERT_TRUE(model->engine());
    poll(plain);
    // The address of a list element reveals a second decoding, which would bring a new list with
    // storage of its own even if its contents were equal.
    const auto* shown = &model->engine()->devices.front();
    const int told = changes;
    poll(plain);
    poll(plain);
    EXPECT_EQ(changes, told) << "the same reply is no news";
    ASSERT_TRUE(model->engine());
    EXPECT_EQ(&model->engine()->devices.front(), shown) << "the status shown was not read again";

    poll(statusJson(member(), "100.64.0.1", true));
    EXPECT_GT(changes, told);
    ASSERT_TRUE(model->engine());
    EXPECT_TRUE(model->engine()->allowIncoming) << "a changed reply is read";

    // A status cleared by a drop of the tunnel comes back with the first reply after it, even
    // one equal to the last reply before it.
    const auto allowing = statusJson(member(), "100.64.0.1", true);
    // Dropping the tunnel clears the status, so the remembered reply has to go with it. Otherwise
    // the next equal reply would count as no news and the status would stay empty.
    profileSession->setStatus(VPNStatus::disconnected);
    ASSERT_FALSE(model->engine());
    profileSession->setStatus(VPNStatus::connected);
    poll(allowing);
    ASSERT_TRUE(model->engine());
    EXPECT_TRUE(model->engine()->allowIncoming);
    // So does the reply of a poll that was on its way while the tunnel dropped and came back.
    const auto answer = profileSession->replier;
    // The tunnel drops and returns inside the replier, after the command was sent and before its
    // answer arrives. The answer then meets a model whose status has just been cleared and must be
    // read, though it equals the last one.
    profileSession->replier = [&](QByteArray message, CancelToken token) {
        profileSession->setStatus(VPNStatus::disconnected);
        profileSession->setStatus(VPNStatus::connected);
        return answer(std::move(message), token);
    };
    poll(allowing);
    profileSession->replier = answer;
    ASSERT_TRUE(model->engine()) << "the reply of the status before the drop was taken for no news";
    EXPECT_TRUE(model->engine()->allowIncoming);

    // A panel opened again is told the status with its first poll. The closed panel keeps no
    // reply, so neither does the platform.
    const int forgotten = profileSession->forgets;
    model->stopPolling();
    EXPECT_GT(profileSession->forgets, forgotten);
    // The old sleeper must be gone first, or the wait for one sleeper after reopening could be met
    // by it.
    ASSERT_TRUE(waitUntil([&] { return time.waiting() == 0; }));
    const int beforeReopening = changes;
    time.budget = 0;
    model->startPolling();
    ++polls;
    ASSERT_TRUE(waitUntil([&] { return time.waiting() == 1; }));
    // The reply still has the same bytes as before the stop, so a change is announced only because
    // stopping dropped the remembered one.
    EXPECT_GT(changes, beforeReopening);
    ASSERT_TRUE(model->engine());
    model->stopPolling();
}

// Connect switch.

TEST_F(AppModelStateTest, ConnectWithoutADeviceDoesNothing)
{
    addProfile(VPNStatus::disconnected);
    launch();
    model->setConnected(true);
    model->setConnected(false);
    // Neither direction of the switch may do anything without a device. The drain gives a wrongly
    // started task time to show up in the counts below.
    drain();
    EXPECT_TRUE(session().starts.isEmpty());
    EXPECT_EQ(session().stops, 0);
    EXPECT_TRUE(extensions.submitted.empty());
}

TEST_F(AppModelStateTest, ConnectStartsWithTheStoredDeviceAndTheEffectivePanelHost)
{
    // The device and the setting name different panels on purpose, so the checks below can tell
    // which of the two ends up where.
    const auto device = storeDevice(QStringLiteral("https://stored.panel.test"));
    defaults->setString(AppModel::panelURLKey, QStringLiteral("http://localhost:8080"));
    addProfile(VPNStatus::disconnected);
    launch();
    activateExtension();

    // Fails the first attempt while the profile is being saved, before the tunnel is started; the
    // session therefore sees one start in the whole test.
    preferences.saveError =
        Error(QStringLiteral("NEVPNErrorDomain"), 5, QStringLiteral("The profile was not saved."));
    model->setConnected(true);
    ASSERT_TRUE(waitUntil([&] { return model->error().has_value(); }));
    EXPECT_EQ(*model->error(), QStringLiteral("macOS did not start the tunnel: The profile was not saved."));

    preferences.saveError.reset();
    model->setConnected(true);
    EXPECT_FALSE(model->error()) << "the switch clears the old error first";
    ASSERT_TRUE(waitUntil([&] { return session().starts.size() == 1; }));
    const auto options = session().starts.first();
    EXPECT_EQ(options.keys(), (QStringList{QStringLiteral("device_id"), QStringLiteral("device_token"),
                                           QStringLiteral("panel_url")}));
    EXPECT_EQ(options.value(QStringLiteral("panel_url")), device.panelURL);
    EXPECT_TRUE(options.value(QStringLiteral("device_token")) == device.deviceToken);
    ASSERT_TRUE(model->tunnel().manager());
    EXPECT_EQ(model->tunnel().manager()->protocolConfiguration()->serverAddress, QStringLiteral("localhost"));
    EXPECT_FALSE(model->error());

    model->setConnected(false);
    EXPECT_EQ(session().stops, 1);
}

// Derived values.

TEST_F(AppModelStateTest, PanelURLAcceptsHttpsOrAPlainLocalHostAndElseTheDefault)
{
    const auto fallback = PanelDefaults::defaultURL();
    struct Row {
        std::optional<QString> stored;
        QUrl expected;
    };
    // The host is compared as a whole, so localhost.example.org and 127.0.0.1.example.org do not
    // pass as local, nor does 127.0.0.2. "localhost:8080" fails because a URL parser takes
    // "localhost" for the scheme and finds no host. Text that is no valid URL falls back even when
    // it begins with https.
    const Row rows[] = {
        {std::nullopt, fallback},
        {QStringLiteral("https://panel.example.org"), QUrl(QStringLiteral("https://panel.example.org"))},
        {QStringLiteral("https://panel.example.org/base"),
         QUrl(QStringLiteral("https://panel.example.org/base"))},
        {QStringLiteral("http://panel.example.org"), fallback},
        {QStringLiteral("http://localhost:8080"), QUrl(QStringLiteral("http://localhost:8080"))},
        {QStringLiteral("http://127.0.0.1:9000"), QUrl(QStringLiteral("http://127.0.0.1:9000"))},
        {QStringLiteral("ftp://localhost/x"), QUrl(QStringLiteral("ftp://localhost/x"))},
        {QStringLiteral("http://localhost.example.org"), fallback},
        {QStringLiteral("http://127.0.0.1.example.org"), fallback},
        {QStringLiteral("http://127.0.0.2"), fallback},
        {QStringLiteral("http://[::1]:8080"), fallback},
        {QStringLiteral("localhost:8080"), fallback},
        {QStringLiteral("http://local host"), fallback},
        {QStringLiteral("http://%zz"), fallback},
        {QStringLiteral("https://%zz"), fallback},
        {QStringLiteral("https://panel host.example.org"), fallback},
        {QString(), fallback},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored.value_or(QStringLiteral("(absent)")).toStdString());
        if (row.stored)
            defaults->setString(AppModel::panelURLKey, *row.stored);
        else
            defaults->remove(AppModel::panelURLKey);
        // One model serves all rows without a launch or restart, so panelURL() must look at the
        // setting on each call and not keep an earlier answer.
        EXPECT_EQ(model->panelURL(), row.expected);
    }
    // A value of another type than string is treated like an absent one.
    defaults->setBool(AppModel::panelURLKey, true);
    EXPECT_EQ(model->panelURL(), fallback);
}

TEST_F(AppModelStateTest, UserMessageFollowsTheFirstMatchingRule)
{
    const auto reach = AppModel::cannotReachPanel();
    struct Row {
        const char* name;
        // An exception_ptr keeps the concrete type of each error, which the rules depend on, and
        // lets unrelated types share one table.
        std::exception_ptr error;
        QString expected;
    };
    // A problem's detail wins over its title. Four of the connection errors and the time-out share
    // one text only in so far as they mean the panel was not reached; a connection lost midway
    // keeps its own message. Errors of the two system domains get a prefix, and the remaining ones
    // show their own text.
    const Row rows[] = {
        {"problem with detail",
         std::make_exception_ptr(PanelProblem(409, QStringLiteral("conflict"), QStringLiteral("Conflict"),
                                              QStringLiteral("This device is already signed in."))),
         QStringLiteral("This device is already signed in.")},
        {"problem with title only",
         std::make_exception_ptr(
             PanelProblem(500, QStringLiteral("boom"), QStringLiteral("Panel trouble"), std::nullopt)),
         QStringLiteral("Panel trouble")},
        {"offline", std::make_exception_ptr(URLError(URLError::Code::notConnectedToInternet)), reach},
        {"unknown host", std::make_exception_ptr(URLError(URLError::Code::cannotFindHost)), reach},
        {"refused", std::make_exception_ptr(URLError(URLError::Code::cannotConnectToHost)), reach},
        {"time-out", std::make_exception_ptr(URLError(URLError::Code::timedOut)), reach},
        {"connection lost",
         std::make_exception_ptr(URLError(URLError::Code::networkConnectionLost,
                                          QStringLiteral("The network connection was lost."))),
         QStringLiteral("The network connection was lost.")},
        {"vpn",
         std::make_exception_ptr(Error(QStringLiteral("NEVPNErrorDomain"), 1,
                                       QStringLiteral("The VPN configuration is invalid."))),
         QStringLiteral("macOS did not start the tunnel: The VPN configuration is invalid.")},
        {"extension",
         std::make_exception_ptr(Error(QStringLiteral("OSSystemExtensionErrorDomain"), 4,
                                       QStringLiteral("Extension not found."))),
         QStringLiteral("macOS did not start the tunnel: Extension not found.")},
        {"keychain",
         std::make_exception_ptr(KeychainError(-25308, QStringLiteral("User interaction is not allowed."))),
         QStringLiteral("User interaction is not allowed.")},
        {"other", std::make_exception_ptr(std::runtime_error("Something else.")),
         QStringLiteral("Something else.")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AppModel::userMessage(row.error), row.expected);
    }
}

TEST_F(AppModelStateTest, HostLabelAndVersionFallBackAndTheUsageSenderCarriesTheBaseProperties)
{
    EXPECT_EQ(model->hostLabel(), QStringLiteral("Test Computer"));
    EXPECT_EQ(model->bundleVersion(), QStringLiteral("1.2.3"));
    // The second pair of checks sees the fallbacks on the same model, so both values are taken
    // from the host when asked for and not kept from the first call.
    host->name.reset();
    host->version.reset();
    EXPECT_EQ(model->hostLabel(), QStringLiteral("Mac"));
    EXPECT_EQ(model->bundleVersion(), QStringLiteral("0"));

    host->locale = QStringLiteral("de_CH");
    auto& analytics = model->analytics();
    EXPECT_EQ(&analytics, &model->analytics()) << "one sender for the life of the model";
    // The version is the fallback "0" and the locale the one set just above, so the sender reports
    // the host as it was changed in this test.
    EXPECT_EQ(analytics.base(), (Analytics::Properties{{QStringLiteral("version"), QStringLiteral("0")},
                                                       {QStringLiteral("os"), QStringLiteral("macos")},
                                                       {QStringLiteral("os_version"), host->os},
                                                       {QStringLiteral("arch"), QStringLiteral("x86_64")},
                                                       {QStringLiteral("locale"), QStringLiteral("de_CH")}}));
    EXPECT_EQ(analytics.endpoint(), FakePanel::collector);
}

} // namespace
