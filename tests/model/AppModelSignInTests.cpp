/*
 * Runs the app model's sign-in and sign-out against fakes of the Panel, keychain, system
 * extension, VPN preferences and clock, and checks the state, the stored device, the requests and
 * the tunnel starts. A test prepares the fakes, starts the action and waits with waitUntil() for
 * the state it needs; drain() then comes before checks that something did not happen. The table
 * tests call restart() for each row, so counters and fakes start afresh. Setting time.budget to 0
 * holds the poller in its wait between polls, and resetting it lets polling go on.
 */
#include "ModelFixture.h"

#include "TarvelockCore/TaskHandle.h"
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Panel/DeviceInfo.h"
#include "TarvelockKit/Panel/PanelProblem.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <QTimer>

using namespace tarvelock;
using namespace tarvelock::test;

namespace {

using Answer = FakePanel::Answer;

const QString tokenPath = QStringLiteral("/device-sign-ins/token");
const QString removalPath = QStringLiteral("/engine/device");

// The answer that keeps a sign-in polling: status 400, told apart from a refusal by its code
// alone.
Answer pending()
{
    return FakePanel::problem(400, QStringLiteral("authorization_pending"), QStringLiteral("Waiting."));
}

Answer approved(std::optional<QString> panelURL = QStringLiteral("https://issued.panel.test"))
{
    return FakePanel::json(FakePanel::credentials(std::move(panelURL)));
}

// Idle is both the state before a sign-in and the one after success, so a wait on this must begin
// after the state has left idle.
bool isResting(const SignIn& state)
{
    return state.kind() == SignIn::Case::idle || state.kind() == SignIn::Case::failed;
}

SignInStart startOf(const Answer& answer)
{
    return decodeJson<SignInStart>(answer.body);
}

class AppModelSignInTest : public ModelFixture {
protected:
    // Runs one sign-in to its resting state.
    void signInToTheEnd()
    {
        model->beginSignIn();
        // Without this check the wait below would end at once on the idle state from before. A
        // fatal failure in this helper leaves the helper alone; the calling test goes on.
        ASSERT_NE(model->signIn().kind(), SignIn::Case::idle);
        ASSERT_TRUE(waitUntil([&] { return isResting(model->signIn()); }));
        drain();
    }

    void runSignOut()
    {
        // Set here so that busy() is false after the sign-out only if something cleared it.
        model->setBusy(true);
        bool done = false;
        TaskHandle::start([&](CancelToken) -> QCoro::Task<> {
            co_await model->signOut();
            done = true;
        });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }
};

TEST_F(AppModelSignInTest, EachPanelAnswerEndsTheSignInInItsState)
{
    const auto html = Answer{502, QByteArrayLiteral("<html><body>Bad gateway</body></html>"), std::nullopt};
    const auto slowDown = FakePanel::problem(400, QStringLiteral("slow_down"), QStringLiteral("Slow down."));
    struct Row {
        const char* name;
        Answer start;
        // Answers to the token polls in turn; when empty, the fixture's own stay, which the rows
        // that fail at the code request do not reach.
        QList<Answer> tokens;
        SignIn::Case ends;
        // std::nullopt leaves the exact text open; a failed sign-in must still have some message.
        std::optional<QString> message;
        bool browserOpened;
    };
    // The two expiry rows differ in source: one is told expired_token, the other gets a pending
    // answer and reaches the expiry date of its start answer. Transport failures let polling go
    // on, whereas a problem with status 503 ends it.
    const QList<Row> rows{
        {"approved after waiting",
         FakePanel::json(FakePanel::signInStart()),
         {pending(), pending(), approved()},
         SignIn::Case::idle,
         std::nullopt,
         true},
        {"denied",
         FakePanel::json(FakePanel::signInStart()),
         {pending(), FakePanel::problem(400, QStringLiteral("access_denied"), QStringLiteral("Denied."))},
         SignIn::Case::failed,
         AppModel::signInDenied(),
         true},
        {"expired at the Panel",
         FakePanel::json(FakePanel::signInStart()),
         {FakePanel::problem(400, QStringLiteral("expired_token"), QStringLiteral("Expired."))},
         SignIn::Case::failed,
         AppModel::signInExpired(),
         true},
        {"expired during the wait",
         FakePanel::json(FakePanel::signInStart(
             QStringLiteral("d"), 5, QDateTime(QDate(2025, 3, 1), QTime(12, 0, 12), QTimeZone::utc()))),
         {pending()},
         SignIn::Case::failed,
         AppModel::signInExpired(),
         true},
        {"slow-down storm, then approved",
         FakePanel::json(FakePanel::signInStart()),
         {slowDown, slowDown, slowDown, slowDown, approved()},
         SignIn::Case::idle,
         std::nullopt,
         true},
        {"transport failures while polling are ignored",
         FakePanel::json(FakePanel::signInStart()),
         {FakePanel::failure(URLError::Code::cannotConnectToHost),
          FakePanel::failure(URLError::Code::timedOut), approved()},
         SignIn::Case::idle,
         std::nullopt,
         true},
        {"token poll answered 5xx with a problem",
         FakePanel::json(FakePanel::signInStart()),
         {pending(),
          FakePanel::problem(503, QStringLiteral("service_unavailable"), QStringLiteral("Try again later."))},
         SignIn::Case::failed,
         QStringLiteral("Try again later."),
         true},
        {"code request answered with a problem",
         FakePanel::problem(503, QStringLiteral("maintenance"),
                            QStringLiteral("The Panel is down for maintenance.")),
         {},
         SignIn::Case::failed,
         QStringLiteral("The Panel is down for maintenance."),
         false},
        {"code request answered with HTML",
         html,
         {},
         SignIn::Case::failed,
         AppModel::userMessage(std::make_exception_ptr(PanelProblem::fromAnswer(html.status, html.body))),
         false},
        {"code request answered with malformed JSON",
         Answer{200, QByteArrayLiteral("{\"device_code\":"), std::nullopt},
         {},
         SignIn::Case::failed,
         std::nullopt,
         false},
        {"Panel unreachable",
         FakePanel::failure(URLError::Code::timedOut),
         {},
         SignIn::Case::failed,
         AppModel::cannotReachPanel(),
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        activateExtension();
        panel->start = row.start;
        if (!row.tokens.isEmpty())
            panel->tokens = row.tokens;
        signInToTheEnd();

        EXPECT_EQ(model->signIn().kind(), row.ends);
        if (row.message) {
            EXPECT_EQ(model->signIn().message(), *row.message);
        }
        if (row.ends == SignIn::Case::failed) {
            EXPECT_FALSE(model->signIn().message().isEmpty());
        }
        // The browser opens once a code has been issued, so the rows that fail before that expect
        // none.
        EXPECT_EQ(opener->opened.size(), row.browserOpened ? 1 : 0);
        EXPECT_EQ(model->device().has_value(), row.ends == SignIn::Case::idle);
        EXPECT_EQ(windowOpens, 1);
        // A failure leaves the window open and its text in signIn(), not in error().
        EXPECT_EQ(windowCloses, row.ends == SignIn::Case::idle ? 1 : 0);
        EXPECT_FALSE(model->error());
    }
}

TEST_F(AppModelSignInTest, ApprovalStoresTheDeviceReportsItAndStartsTheTunnel)
{
    activateExtension();
    panel->tokens = {approved()};
    signInToTheEnd();
    ASSERT_EQ(model->signIn(), SignIn::idle());

    const auto info = decodeJson<DeviceInfo>(*panel->requests.first().body);
    EXPECT_EQ(info,
              DeviceInfo(QStringLiteral("Test Computer"), QStringLiteral("macos"), QStringLiteral("1.2.3")));
    EXPECT_EQ(opener->opened, QList<QUrl>{QUrl(QStringLiteral("https://panel.test/verify?c=1"))});
    EXPECT_EQ(time.sleeps.first(), 5.0);

    // The record takes the Panel URL named by the credentials, not the one that was asked.
    const StoredDevice expected{QStringLiteral("https://issued.panel.test"), QStringLiteral("device-42"),
                                QStringLiteral("device-token-secret")};
    // A failed EXPECT_TRUE prints the expression but not the token values compared, unlike
    // EXPECT_EQ.
    EXPECT_TRUE(model->device() == expected);
    ASSERT_EQ(keychain->items.size(), 1u);
    EXPECT_TRUE(decodeJson<StoredDevice>(keychain->items.front().data) == expected);
    EXPECT_EQ(panel->events(), QStringList{QStringLiteral("signed_in")});

    ASSERT_EQ(session().starts.size(), 1);
    const auto options = session().starts.first();
    // The whole key list is compared, so an added option fails here as well as a lost one.
    EXPECT_EQ(options.keys(), (QStringList{QStringLiteral("auth_key"), QStringLiteral("coordinator_url"),
                                           QStringLiteral("device_id"), QStringLiteral("device_token"),
                                           QStringLiteral("hostname"), QStringLiteral("panel_url")}));
    EXPECT_TRUE(options.value(QStringLiteral("auth_key")) == QStringLiteral("auth-key-secret"));
    EXPECT_TRUE(options.value(QStringLiteral("device_token")) == expected.deviceToken);
    EXPECT_EQ(options.value(QStringLiteral("coordinator_url")), QStringLiteral("https://coordinator.test"));
    EXPECT_EQ(options.value(QStringLiteral("panel_url")), expected.panelURL);
    EXPECT_EQ(options.value(QStringLiteral("hostname")), QStringLiteral("Test Computer"));
    ASSERT_TRUE(model->tunnel().manager());
    // The profile shows a host other than the issued one; the issued URL travels in the panel_url
    // option.
    EXPECT_EQ(model->tunnel().manager()->protocolConfiguration()->serverAddress,
              QStringLiteral("panel.orvane.world"));
}

TEST_F(AppModelSignInTest, SignOutGivesUpOnASignInThatStillWaitsForApproval)
{
    // The sign-out's own start waits for the same approval; a short stop time-out ends it.
    signOutStopTimeout = 0.05;
    restart();
    panel->tokens = {approved()};
    model->beginSignIn();
    // By then the credentials are in and the tunnel start has submitted its extension request,
    // which goes on to wait for the user's approval.
    ASSERT_TRUE(
        waitUntil([&] { return model->signIn() == SignIn::connecting() && !extensions.submitted.empty(); }));
    extensions.last().needApproval();
    ASSERT_TRUE(
        waitUntil([&] { return model->tunnel().extensionState() == ExtensionState::needsApproval(); }));

    runSignOut();
    EXPECT_EQ(model->signIn(), SignIn::idle());
    EXPECT_EQ(windowCloses, 1);
    EXPECT_FALSE(model->device());
    EXPECT_TRUE(keychain->items.empty());

    // The approval that comes afterwards starts nothing with the removed credentials.
    for (const auto& request : extensions.submitted)
        request->finish(SystemExtensionRequestResult::completed);
    // Gives the late completions time to act; without it the two checks below would pass before a
    // wrong start could show.
    drain();
    EXPECT_TRUE(preferences.profiles.empty());
    EXPECT_FALSE(model->tunnel().manager());
}

// The device token later goes to the stored Panel URL, so one the credentials name is kept only
// under the rule of the setting; otherwise the Panel that was asked is stored.
// With the standard bounds, a sign-out start that waits a moment for the provider's approval
// still reaches the provider: the engine has seconds to hear of the sign-out, not milliseconds.
TEST_F(AppModelSignInTest, SignOutGivesTheEngineItsStopTimeInSeconds)
{
    addProfile(VPNStatus::disconnected);
    storeDevice();
    launch();
    bool approved = false;
    // Context of the timer: once it is destroyed, the callback, which refers to locals of this
    // test, no longer runs.
    QObject guard;
    QTimer::singleShot(200, &guard, [&] {
        // A fatal failure here leaves the lambda alone; `approved` then stays false and is
        // reported below.
        ASSERT_FALSE(extensions.submitted.empty());
        extensions.last().finish(SystemExtensionRequestResult::completed);
        approved = true;
    });
    runSignOut();
    EXPECT_TRUE(approved);
    // One start that carries sign_out shows that the sign-out waited out the 200 ms instead of
    // giving up.
    ASSERT_EQ(profileSession->starts.size(), 1);
    EXPECT_EQ(profileSession->starts.first().value(QStringLiteral("sign_out")), QStringLiteral("1"));
    EXPECT_FALSE(model->device());
}

TEST_F(AppModelSignInTest, CredentialsNameAPanelURLTheDeviceTokenMayGoTo)
{
    const QString asked = QStringLiteral("http://127.0.0.1:8080");
    const std::pair<std::optional<QString>, QString> cases[] = {
        {std::nullopt, asked},
        {QStringLiteral("https://issued.panel.test"), QStringLiteral("https://issued.panel.test")},
        {QStringLiteral("http://localhost:9090/panel"), QStringLiteral("http://localhost:9090/panel")},
        {QStringLiteral("http://127.0.0.1:9090/other"), QStringLiteral("http://127.0.0.1:9090/other")},
        {QStringLiteral("http://issued.panel.test"), asked},
        {QStringLiteral("http://192.0.2.7:8080"), asked},
        {QStringLiteral("ftp://issued.panel.test"), asked},
        {QStringLiteral("http://bad host"), asked},
        {QStringLiteral("https://%zz"), asked},
        {QStringLiteral("https://bad host"), asked},
        {QString(), asked},
    };
    for (const auto& [issued, stored] : cases) {
        SCOPED_TRACE(issued.value_or(QStringLiteral("(none)")).toStdString());
        restart();
        // Set after restart() and before the sign-in, which reads it to choose the Panel it asks.
        defaults->setString(AppModel::panelURLKey, asked);
        activateExtension();
        panel->tokens = {approved(issued)};
        signInToTheEnd();
        ASSERT_EQ(model->signIn(), SignIn::idle());
        EXPECT_EQ(panel->requests.first().url, QUrl(asked + QStringLiteral("/api/v1/device-sign-ins")));
        ASSERT_TRUE(model->device());
        EXPECT_EQ(model->device()->panelURL, stored);
        EXPECT_EQ(TokenStore::forApp(*keychain).load()->panelURL, stored);
        ASSERT_EQ(session().starts.size(), 1);
        EXPECT_EQ(session().starts.first().value(QStringLiteral("panel_url")), stored);
        ASSERT_TRUE(model->tunnel().manager());
        // The server address keeps the host of the Panel asked, even in the row whose stored URL
        // is at issued.panel.test.
        EXPECT_EQ(model->tunnel().manager()->protocolConfiguration()->serverAddress,
                  QStringLiteral("127.0.0.1"));
    }
}

TEST_F(AppModelSignInTest, ASettingChangedDuringTheSignInDoesNotMoveTheRecordToAnotherPanel)
{
    defaults->setString(AppModel::panelURLKey, QStringLiteral("http://127.0.0.1:8080"));
    activateExtension();
    // Credentials without a URL make the model store the Panel it asked, which is the value the
    // changed setting could disturb.
    panel->tokens = {approved(std::nullopt)};
    time.budget = 0;
    model->beginSignIn();
    // The code request has gone out and the poller is in its first wait, so the setting changes in
    // the middle of the sign-in.
    ASSERT_TRUE(waitUntil([&] { return time.waiting() == 1; }));
    defaults->setString(AppModel::panelURLKey, QStringLiteral("http://localhost:9090"));
    time.budget.reset();
    ASSERT_TRUE(waitUntil([&] { return isResting(model->signIn()); }));
    drain();
    ASSERT_EQ(model->signIn(), SignIn::idle());
    ASSERT_TRUE(model->device());
    EXPECT_EQ(model->device()->panelURL, QStringLiteral("http://127.0.0.1:8080"));
    ASSERT_EQ(session().starts.size(), 1);
    EXPECT_EQ(session().starts.first().value(QStringLiteral("panel_url")),
              QStringLiteral("http://127.0.0.1:8080"));
}

TEST_F(AppModelSignInTest, AVerificationURLThatDoesNotParseStillShowsTheCode)
{
    time.budget = 0;
    panel->start = FakePanel::json(
        FakePanel::signInStart(QStringLiteral("d"), 5, std::nullopt, QStringLiteral("http://bad host/")));
    model->beginSignIn();
    ASSERT_TRUE(waitUntil([&] { return model->signIn().kind() == SignIn::Case::showingCode; }));
    EXPECT_EQ(model->signIn(), SignIn::showingCode(startOf(panel->start)));
    EXPECT_TRUE(opener->opened.isEmpty());
    model->cancelSignIn();
}

TEST_F(AppModelSignInTest, BeginningASignInClearsTheConnectError)
{
    storeDevice();
    launch();
    activateExtension();
    // Makes the connect attempt fail at saving the profile, which puts the error in the model that
    // the sign-in has to clear.
    preferences.saveError = Error(QStringLiteral("NEVPNErrorDomain"), 5, QStringLiteral("Not saved."));
    model->setConnected(true);
    ASSERT_TRUE(waitUntil([&] { return model->error().has_value(); }));
    time.budget = 0;
    model->beginSignIn();
    // Checked without a wait: beginSignIn() clears the error before it returns.
    EXPECT_FALSE(model->error());
    model->cancelSignIn();
}

TEST_F(AppModelSignInTest, AKeychainThatRefusesTheRecordFailsTheSignInBeforeTheTunnel)
{
    activateExtension();
    // The item is refused at the moment the record would be added, after the approval. The sign-in
    // must end there: without a saved record neither the signed_in report nor a tunnel start may
    // follow.
    keychain->addStatus = Keychain::Status{-25293, QStringLiteral("The keychain refused the item.")};
    panel->tokens = {approved()};
    signInToTheEnd();
    EXPECT_EQ(model->signIn(), SignIn::failed(QStringLiteral("The keychain refused the item.")));
    EXPECT_FALSE(model->device());
    EXPECT_TRUE(panel->events().isEmpty());
    EXPECT_TRUE(preferences.calls.isEmpty()) << "no tunnel start";
}

// The sign-in fails with the tunnel's reason, yet the device is registered by then: the record
// stays in the model and the keychain, the report has been sent, and the window stays open.
TEST_F(AppModelSignInTest, ATunnelThatRefusesTheStartLeavesTheMacSignedIn)
{
    struct Row {
        const char* name;
        // Does nothing for the refused extension, whose failure is given later, once its request
        // exists.
        std::function<void()> refuse;
        QString message;
    };
    const Row rows[] = {
        {"profile not saved",
         [&] {
             preferences.saveError =
                 Error(QStringLiteral("NEVPNErrorDomain"), 5, QStringLiteral("Cannot write."));
         },
         QStringLiteral("macOS did not start the tunnel: Cannot write.")},
        {"extension refused", [] {}, QStringLiteral("macOS did not start the tunnel: Blocked by policy.")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        // Chosen by the row's name, so renaming that row means changing this string too.
        const bool activate = std::string_view(row.name) != "extension refused";
        if (activate)
            activateExtension();
        row.refuse();
        panel->tokens = {approved()};
        model->beginSignIn();
        if (!activate) {
            ASSERT_TRUE(waitUntil([&] { return !extensions.submitted.empty(); }));
            extensions.last().fail(Error(QStringLiteral("OSSystemExtensionErrorDomain"), 10,
                                         QStringLiteral("Blocked by policy.")));
        }
        ASSERT_TRUE(waitUntil([&] { return isResting(model->signIn()); }));
        drain();
        EXPECT_EQ(model->signIn(), SignIn::failed(row.message));
        EXPECT_TRUE(model->device().has_value());
        EXPECT_EQ(keychain->items.size(), 1u);
        EXPECT_EQ(panel->events(), QStringList{QStringLiteral("signed_in")});
        EXPECT_EQ(windowCloses, 0);
    }
}

TEST_F(AppModelSignInTest, CancelWhileTheCodeIsShownStaysIdle)
{
    time.budget = 0;
    model->beginSignIn();
    ASSERT_TRUE(waitUntil([&] { return time.waiting() == 1; }));
    ASSERT_EQ(model->signIn().kind(), SignIn::Case::showingCode);

    model->cancelSignIn();
    // cancelSignIn() resets the state before it returns; the poller ends a little later, and the
    // second check shows that its end changes nothing.
    EXPECT_EQ(model->signIn(), SignIn::idle());
    ASSERT_TRUE(waitUntil([&] { return time.waiting() == 0; }))
        << "the poller's sleep ends with the cancellation";
    drain();
    EXPECT_EQ(model->signIn(), SignIn::idle());
    EXPECT_EQ(panel->count(tokenPath), 0);
    EXPECT_EQ(windowCloses, 0) << "the sign-in view closes its own window";
}

// A sign-in that was replaced by a newer one never writes the state again: neither the idle of
// its cancellation nor an answer that was already on its way.
TEST_F(AppModelSignInTest, ASupersededSignInNeverOverwritesTheNewOne)
{
    time.budget = 0;
    model->beginSignIn();
    ASSERT_TRUE(waitUntil([&] { return time.waiting() == 1; }));

    panel->start = FakePanel::json(FakePanel::signInStart(QStringLiteral("second")));
    model->beginSignIn();
    const auto second = SignIn::showingCode(startOf(panel->start));
    // One waiting sleep and the second code together mean that the first poller has ended and the
    // second has taken its place.
    ASSERT_TRUE(waitUntil([&] { return time.waiting() == 1 && model->signIn() == second; }));
    drain();
    EXPECT_EQ(model->signIn(), second) << "the first sign-in's cancellation wrote its idle";
    EXPECT_EQ(opener->opened.size(), 2);

    // Now both are polling and the first one's answer arrives after it was replaced.
    panel->holdTokens = true;
    // In the order of the polls: the denial is for the second sign-in, which is about to be
    // replaced, the pending answer for the third.
    panel->tokens = {FakePanel::problem(400, QStringLiteral("access_denied"), QStringLiteral("Denied.")),
                     pending()};
    panel->start = FakePanel::json(FakePanel::signInStart(QStringLiteral("third")));
    time.budget.reset();
    // The second sign-in's poll is out and its answer held back, so replacing it now makes that
    // answer late.
    ASSERT_TRUE(waitUntil([&] { return panel->count(tokenPath) == 1; }));
    model->beginSignIn();
    const auto third = SignIn::showingCode(startOf(panel->start));
    ASSERT_EQ(model->signIn(), third);
    // Both polls are out before the answers are released, so the denial arrives while the third
    // sign-in is the current one.
    ASSERT_TRUE(waitUntil([&] { return panel->count(tokenPath) == 2; }));
    panel->holdTokens = false;
    drain();
    EXPECT_EQ(model->signIn(), third) << "the replaced sign-in's late denial wrote its failure";
    model->cancelSignIn();
}

// With the tunnel connected or on its way up, the engine gets a sign_out command and the app sends
// no removal. With a stored device and a tunnel that is stopped or does not finish stopping, the
// app asks the stored Panel to remove the device and starts the provider once with sign_out. The
// removal request is left out when the stored URL may not receive the token, but the start still
// takes place.
TEST_F(AppModelSignInTest, SignOutTakesThePathOfTheTunnelStateAndAlwaysClearsTheLocalState)
{
    struct Row {
        const char* name;
        VPNStatus status;
        bool signedIn;
        QString storedPanel;
        // Makes outside calls fail; run after the setup so that it breaks the sign-out alone.
        std::function<void()> faults;
        QStringList commands;
        int removals;
        int signOutStarts;
        // Seconds of fake sleep the sign-out is expected to take; 15 in the row whose tunnel does
        // not stop.
        double waited;
    };
    // A connected engine is sent token before sign_out; while connecting or reasserting it gets
    // sign_out alone.
    const auto connected = QStringList{QStringLiteral("token"), QStringLiteral("sign_out")};
    const Row rows[] = {
        {"connected", VPNStatus::connected, true, QStringLiteral("https://stored.panel.test"), [] {},
         connected, 0, 0, 0},
        {"stopped",
         VPNStatus::disconnected,
         true,
         QStringLiteral("https://stored.panel.test"),
         [] {},
         {},
         1,
         1,
         0},
        {"stopped, a Panel URL that does not parse",
         VPNStatus::disconnected,
         true,
         QStringLiteral("http://bad host"),
         [] {},
         {},
         0,
         1,
         0},
        {"stopped, a Panel URL in clear text to another computer",
         VPNStatus::disconnected,
         true,
         QStringLiteral("http://stored.panel.test"),
         [] {},
         {},
         0,
         1,
         0},
        {"connecting",
         VPNStatus::connecting,
         true,
         QStringLiteral("https://stored.panel.test"),
         [] {},
         {QStringLiteral("sign_out")},
         0,
         0,
         0},
        {"reasserting",
         VPNStatus::reasserting,
         true,
         QStringLiteral("https://stored.panel.test"),
         [] {},
         {QStringLiteral("sign_out")},
         0,
         0,
         0},
        {"never stops",
         VPNStatus::disconnecting,
         true,
         QStringLiteral("https://stored.panel.test"),
         [] {},
         {},
         1,
         1,
         15},
        {"everything fails",
         VPNStatus::disconnected,
         true,
         QStringLiteral("https://stored.panel.test"),
         [&] {
             panel->removal =
                 FakePanel::problem(500, QStringLiteral("internal_server_error"), QStringLiteral("Oops."));
             profileSession->startError =
                 Error(QStringLiteral("NEVPNErrorDomain"), 3, QStringLiteral("Refused."));
             preferences.removeError =
                 Error(QStringLiteral("NEVPNErrorDomain"), 5, QStringLiteral("Cannot remove."));
             keychain->removeStatus = Keychain::Status{-25291, QStringLiteral("No keychain.")};
         },
         {},
         1,
         1,
         0},
        {"signed out and stopped", VPNStatus::disconnected, false, QString(), [] {}, {}, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        const auto id = addProfile(row.status);
        std::optional<StoredDevice> device;
        if (row.signedIn)
            device = storeDevice(row.storedPanel);
        // Local state from before the sign-out, written ahead of launch() so that the model starts
        // with it. The Panel URL is a setting and has to survive, and its different host shows
        // which URL the removal uses.
        defaults->setData(AppModel::memberKey, Member{"Ada", "ada@example.test", std::nullopt}.toJson());
        defaults->setString(AppModel::addressKey, QStringLiteral("100.64.0.1"));
        defaults->setString(AppModel::panelURLKey, QStringLiteral("https://override.panel.test"));
        launch();
        activateExtension();
        row.faults();
        const auto sleepsBefore = time.sleeps.size();

        runSignOut();
        EXPECT_EQ(commands(), row.commands);
        EXPECT_EQ(panel->count(removalPath), row.removals);
        if (row.removals > 0) {
            const auto& removal = panel->requests.last();
            EXPECT_EQ(removal.url.host(), QStringLiteral("stored.panel.test"))
                << "the stored Panel, not the override";
            // Reading `device` is valid here because the rows that expect a removal are signed in.
            EXPECT_TRUE(removal.header("Authorization") == "Bearer " + device->deviceToken.toUtf8());
        }
        const auto& starts = profileSession->starts;
        ASSERT_EQ(starts.size(), row.signOutStarts);
        if (row.signOutStarts > 0) {
            EXPECT_EQ(starts.first().value(QStringLiteral("sign_out")), QStringLiteral("1"));
            // A sign-out start carries the device's identity but no auth_key, coordinator_url or
            // hostname, unlike the start after a sign-in.
            EXPECT_EQ(starts.first().keys(),
                      (QStringList{QStringLiteral("device_id"), QStringLiteral("device_token"),
                                   QStringLiteral("panel_url"), QStringLiteral("sign_out")}));
            EXPECT_EQ(model->tunnel().manager() ? QString() : QStringLiteral("removed"),
                      QStringLiteral("removed"));
        }
        double waited = 0;
        for (auto i = sleepsBefore; i < time.sleeps.size(); ++i)
            waited += time.sleeps.at(i);
        // Compared with a tolerance, as the sleeps are summed as floating-point numbers: 14.7 to
        // 15.3 passes for 15.
        EXPECT_NEAR(waited, row.waited, 0.3);
        // Removing the profile is the last call to the preferences in each row, even where an
        // earlier step or the removal itself fails.
        EXPECT_EQ(preferences.calls.last(), QStringLiteral("remove ") + id);
        EXPECT_GE(profileSession->stops, 1);

        // Where the keychain refuses the removal its item may stay, but the model still forgets
        // the device below.
        if (!keychain->removeStatus) {
            EXPECT_TRUE(keychain->items.empty());
        }
        EXPECT_FALSE(model->device());
        EXPECT_FALSE(model->engine());
        EXPECT_FALSE(model->member());
        EXPECT_FALSE(model->address());
        EXPECT_FALSE(defaults->value(AppModel::memberKey));
        EXPECT_FALSE(defaults->value(AppModel::addressKey));
        EXPECT_TRUE(defaults->value(AppModel::panelURLKey)) << "the override outlives a sign-out";
        EXPECT_FALSE(model->busy());
    }
}

} // namespace
