/*
 * Exercises the development Panel's HTTP interface in-process: device sign-in, approval pages,
 * device removal, the event collector and the fault modes. A test sets the fixture's options,
 * calls startServer(), and then talks to the server through helpers such as startSignIn(), poll()
 * and decide(). Sign-in time is moved by advance() instead of waiting, so expiry and pacing can be
 * tested to the millisecond. The usual path is start, then a decision made with the user code,
 * then a poll with the device code, whose answer holds the token needed for removal.
 */
#include "PanelClientFixture.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gmock/gmock.h>

namespace tarvelock::devpanel {
namespace {

using Approval = DevPanelOptions::Approval;
using Fault = DevPanelOptions::Fault;
using Operation = DevPanelOptions::Operation;

class DevPanelServerTest : public PanelClientFixture {};

TEST_F(DevPanelServerTest, SignInStartCarriesFreshCodesAVerificationPageAndThePacing)
{
    options.intervalSeconds = 2;
    options.expiresInSeconds = 90;
    startServer();

    // Two sign-ins are started so the codes can be compared; the remaining checks look at the
    // first.
    const HttpReply first = startSignIn();
    const HttpReply second = startSignIn();
    ASSERT_EQ(first.status, 200) << first.body.constData();
    const QJsonObject start = first.json();
    const QString userCode = start[QLatin1String("user_code")].toString();
    const QString deviceCode = start[QLatin1String("device_code")].toString();

    // The pattern allows 20 capital letters, leaving out A, E, I, O, U and Y, in two groups of
    // four. Digits are not allowed either.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[BCDFGHJKLMNPQRSTVWXZ]{4}-[BCDFGHJKLMNPQRSTVWXZ]{4}$"))
                    .match(userCode)
                    .hasMatch())
        << qPrintable(userCode);
    EXPECT_GE(deviceCode.size(), 43);
    EXPECT_NE(deviceCode, second.json()[QLatin1String("device_code")].toString());
    EXPECT_NE(userCode, second.json()[QLatin1String("user_code")].toString());
    // The link already carries the user code, so the page it opens can show the sign-in without
    // anyone typing.
    EXPECT_EQ(start[QLatin1String("verification_url")].toString(),
              server->baseURL() + QStringLiteral("/device?user_code=") + userCode);
    EXPECT_EQ(start[QLatin1String("interval")], QJsonValue(2));
    // Exact equality works because the clock has not been advanced since the sign-in was started.
    EXPECT_EQ(QDateTime::fromString(start[QLatin1String("expires_at")].toString(), Qt::ISODateWithMs),
              now().addSecs(90));
    // The trailing Z marks the time as UTC, so a client in another time zone reads the same
    // moment.
    EXPECT_TRUE(start[QLatin1String("expires_at")].toString().endsWith(QLatin1Char('Z')));
}

TEST_F(DevPanelServerTest, SignInWithoutExpiryLeavesTheDeadlineOut)
{
    options.expiresInSeconds.reset();
    startServer();
    const QJsonObject start = startSignIn().json();
    EXPECT_FALSE(start.contains(QLatin1String("expires_at")));
    // An hour is far beyond the polling interval, so the answer depends only on whether the
    // sign-in has run out.
    advance(3'600'000);
    EXPECT_EQ(poll(start[QLatin1String("device_code")].toString()).problemCode(), "authorization_pending");
}

TEST_F(DevPanelServerTest, MalformedRequestsAreProblems)
{
    startServer();
    // The bodies go from no JSON, to JSON of the wrong shape, to fields that are missing or of the
    // wrong type. All must give the same problem code, along with a title and a detail.
    const struct {
        const char* name;
        const char* path;
        QByteArray body;
    } cases[] = {
        {"empty start", "/api/v1/device-sign-ins", ""},
        {"start not JSON", "/api/v1/device-sign-ins", "<html>"},
        {"start an array", "/api/v1/device-sign-ins", "[]"},
        {"start without app_version", "/api/v1/device-sign-ins", R"({"name":"a","os":"macos"})"},
        {"start with a numeric name", "/api/v1/device-sign-ins",
         R"({"name":1,"os":"macos","app_version":"1"})"},
        {"token without a device code", "/api/v1/device-sign-ins/token", "{}"},
        {"token with a numeric device code", "/api/v1/device-sign-ins/token", R"({"device_code":7})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpReply reply = send("POST", QString::fromLatin1(c.path), c.body);
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.problemCode(), "invalid_request");
        EXPECT_FALSE(reply.json()[QLatin1String("title")].toString().isEmpty());
        EXPECT_FALSE(reply.json()[QLatin1String("detail")].toString().isEmpty());
    }
    // This request is well formed but names an unknown code, so it gets a different problem code
    // from the cases above.
    EXPECT_EQ(poll(QStringLiteral("not-a-device-code")).problemCode(), "invalid_grant");
}

// One step of a sign-in's life: move the clock, then act, then compare the answer.
enum class Act { poll, approve, deny };
// Steps build on one another: the time is counted from the step before, not from the start of the
// sign-in.
struct Step {
    qint64 advanceMilliseconds;
    Act act;
    // For a poll: the problem code, or "credentials". For a decision: the page's HTTP status.
    const char* expected;
};

// One scripted sign-in with the server options it runs under.
struct LifeCycle {
    const char* name;
    int interval;
    std::optional<int> expiresIn;
    Approval approval;
    // Seconds until an automatic approval takes effect. With 5 and polls at 2, 4 and 6 seconds,
    // the first two are pending and the third gets credentials.
    int approveAfter;
    std::vector<Step> steps;
};

// Walks whole sign-ins through the server and checks the answer at each step. The cases also fix
// which rule wins: a denied or expired sign-in says so even when the poll comes too early, while
// an approved one that is polled too early still gets slow_down and keeps its credentials for a
// later poll.
TEST_F(DevPanelServerTest, SignInLifeCycles)
{
    // Pacing is counted from the start or from the previous poll. At an interval of 5 s, a poll
    // after 1 s raises it to 10, another 5 s later raises it to 15, and one 15 s after that is on
    // time. A poll at 4.6 s passes and one at 4.4 s does not, so the leeway is between 0.4 and 0.6
    // s. With an expiry of 12 s, the poll at 5 + 5 + 2 = 12 s is already expired, so the deadline
    // itself is outside the allowed time.
    const LifeCycle cycles[] = {
        {"pending until approved, credentials once",
         5,
         600,
         Approval::manual,
         0,
         {{5000, Act::poll, "authorization_pending"},
          {5000, Act::poll, "authorization_pending"},
          {1000, Act::approve, "200"},
          {4000, Act::poll, "credentials"},
          {5000, Act::poll, "invalid_grant"}}},
        {"every poll too fast is slow_down and adds 5 s to the interval",
         5,
         600,
         Approval::manual,
         0,
         {{1000, Act::poll, "slow_down"},
          {5000, Act::poll, "slow_down"},
          {15000, Act::poll, "authorization_pending"},
          {15000, Act::poll, "authorization_pending"}}},
        {"a poll a little early still counts as on time",
         5,
         600,
         Approval::manual,
         0,
         {{4600, Act::poll, "authorization_pending"}, {4400, Act::poll, "slow_down"}}},
        {"approval answered with slow_down when polled too fast",
         5,
         600,
         Approval::manual,
         0,
         {{0, Act::approve, "200"}, {1000, Act::poll, "slow_down"}, {10000, Act::poll, "credentials"}}},
        {"denied stays denied",
         5,
         600,
         Approval::manual,
         0,
         {{5000, Act::poll, "authorization_pending"},
          {0, Act::deny, "200"},
          {5000, Act::poll, "access_denied"},
          {0, Act::poll, "access_denied"},
          {0, Act::approve, "409"}}},
        {"expiry ends the wait",
         5,
         12,
         Approval::manual,
         0,
         {{5000, Act::poll, "authorization_pending"},
          {5000, Act::poll, "authorization_pending"},
          {2000, Act::poll, "expired_token"},
          {0, Act::approve, "409"}}},
        {"approved but collected after the expiry",
         5,
         12,
         Approval::manual,
         0,
         {{0, Act::approve, "200"}, {12000, Act::poll, "expired_token"}}},
        {"auto-approve after a delay",
         2,
         600,
         Approval::autoApprove,
         5,
         {{2000, Act::poll, "authorization_pending"},
          {2000, Act::poll, "authorization_pending"},
          {2000, Act::poll, "credentials"}}},
        {"auto-approve at once", 2, 600, Approval::autoApprove, 0, {{2000, Act::poll, "credentials"}}},
        {"auto-deny", 2, 600, Approval::autoDeny, 0, {{2000, Act::poll, "access_denied"}}},
    };
    // A server is started for each cycle, after its options are set, and the sign-in is a new one,
    // so no decision carries over.
    for (const LifeCycle& cycle : cycles) {
        SCOPED_TRACE(cycle.name);
        options.intervalSeconds = cycle.interval;
        options.expiresInSeconds = cycle.expiresIn;
        options.approval = cycle.approval;
        options.approveAfterSeconds = cycle.approveAfter;
        startServer();
        const QJsonObject start = startSignIn().json();
        const QString deviceCode = start[QLatin1String("device_code")].toString();
        const QString userCode = start[QLatin1String("user_code")].toString();
        int index = 0;
        for (const Step& step : cycle.steps) {
            SCOPED_TRACE(testing::Message() << "step " << index++);
            // The clock moves before the act, so a step with 0 happens at the same instant as the
            // one before it.
            advance(step.advanceMilliseconds);
            if (step.act == Act::poll) {
                const HttpReply reply = poll(deviceCode);
                // Wrapped in QByteArray to compare the text; comparing two `const char*` would
                // compare addresses.
                if (QByteArray(step.expected) == "credentials") {
                    EXPECT_EQ(reply.status, 200) << reply.body.constData();
                    EXPECT_TRUE(reply.json().contains(QLatin1String("device_token")));
                } else {
                    // Pending, slow_down, denied, expired and already used all come back as 400,
                    // so the problem code is what tells a client whether to go on polling.
                    EXPECT_EQ(reply.status, 400);
                    EXPECT_EQ(reply.problemCode(), QString::fromLatin1(step.expected));
                }
            } else {
                const HttpReply reply = decide(userCode, step.act == Act::approve ? QStringLiteral("approve")
                                                                                  : QStringLiteral("deny"));
                // For a decision the expected text is a number: "200" when it is taken, "409" when
                // the sign-in is already denied or expired.
                EXPECT_EQ(reply.status, QByteArray(step.expected).toInt());
            }
        }
    }
}

// Runs a full sign-in and removal first, so the log has had the chance to pick up each of the
// secrets, and searches the log afterwards.
TEST_F(DevPanelServerTest, CredentialsCarryTheKeysTheClientReadsAndNeverReachTheLog)
{
    options.coordinatorURL = QStringLiteral("https://coordinator.example");
    startServer();
    const QJsonObject start = startSignIn().json();
    decide(start[QLatin1String("user_code")].toString(), QStringLiteral("approve"));
    // Moves past the default interval of 5 seconds; an earlier poll would get slow_down and no
    // credentials.
    advance(5000);
    const QJsonObject credentials = poll(start[QLatin1String("device_code")].toString()).json();

    // A missing key reads as an empty string, so this covers both absent and empty values.
    for (const char* key : {"device_id", "coordinator_url", "auth_key", "device_token", "panel_url"})
        EXPECT_FALSE(credentials[QLatin1String(key)].toString().isEmpty()) << key;
    EXPECT_EQ(credentials[QLatin1String("coordinator_url")].toString(), "https://coordinator.example");
    EXPECT_EQ(credentials[QLatin1String("panel_url")].toString(), server->baseURL());
    // Shows that the token works, and sends it through the server once more before the log is
    // searched.
    EXPECT_EQ(
        send("DELETE", QStringLiteral("/api/v1/engine/device"), {},
             {{"Authorization", "Bearer " + credentials[QLatin1String("device_token")].toString().toUtf8()}})
            .status,
        204);

    const QString log = logLines.join(QLatin1Char('\n'));
    // Without any log lines the search below would pass without proving anything.
    EXPECT_FALSE(logLines.isEmpty());
    // An empty string is contained in any text, so a secret that was missing from the answer would
    // fail this check instead of slipping through.
    for (const QString& secret :
         {start[QLatin1String("device_code")].toString(), credentials[QLatin1String("auth_key")].toString(),
          credentials[QLatin1String("device_token")].toString()})
        EXPECT_FALSE(log.contains(secret));
    // The state page lists what the server holds, so it is checked for the same three values as
    // the log.
    const HttpReply state = send("GET", QStringLiteral("/control/state"));
    for (const QString& secret :
         {start[QLatin1String("device_code")].toString(), credentials[QLatin1String("auth_key")].toString(),
          credentials[QLatin1String("device_token")].toString()})
        EXPECT_FALSE(QString::fromUtf8(state.body).contains(secret));
}

TEST_F(DevPanelServerTest, CredentialsCanLeaveThePanelURLOut)
{
    options.sendPanelURL = false;
    startServer();
    // The key must be absent altogether, not present with an empty value.
    EXPECT_FALSE(signInApproved().contains(QLatin1String("panel_url")));
}

TEST_F(DevPanelServerTest, DeviceRemovalNeedsTheDevicesOwnBearerToken)
{
    startServer();
    // Two devices are signed in, so the test can tell removing the token's own device from
    // removing just any device.
    const QByteArray token =
        signInApproved(QStringLiteral("first")).value(QLatin1String("device_token")).toString().toUtf8();
    const QByteArray other =
        signInApproved(QStringLiteral("second")).value(QLatin1String("device_token")).toString().toUtf8();

    // The valid token is used under the wrong scheme and with one extra letter, so neither finding
    // the token somewhere in the header nor matching just its beginning is enough.
    const struct {
        const char* name;
        QList<std::pair<QByteArray, QByteArray>> headers;
    } refused[] = {
        {"no header", {}},
        {"empty bearer", {{"Authorization", "Bearer "}}},
        {"another scheme", {{"Authorization", "Basic " + token}}},
        {"unknown token", {{"Authorization", "Bearer dt-unknown"}}},
        {"token with a suffix", {{"Authorization", "Bearer " + token + "x"}}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const HttpReply reply = send("DELETE", QStringLiteral("/api/v1/engine/device"), {}, c.headers);
        EXPECT_EQ(reply.status, 401);
        EXPECT_EQ(reply.problemCode(), "unauthorized");
        EXPECT_FALSE(reply.json()[QLatin1String("title")].toString().isEmpty());
        EXPECT_FALSE(reply.json()[QLatin1String("detail")].toString().isEmpty());
    }

    EXPECT_EQ(
        send("DELETE", QStringLiteral("/api/v1/engine/device"), {}, {{"Authorization", "Bearer " + token}})
            .status,
        204);
    // The token stops working together with its device, so repeating the removal gives 401 and not
    // a second 204.
    EXPECT_EQ(
        send("DELETE", QStringLiteral("/api/v1/engine/device"), {}, {{"Authorization", "Bearer " + token}})
            .status,
        401);
    const QJsonArray devices =
        send("GET", QStringLiteral("/control/state")).json()[QLatin1String("devices")].toArray();
    // Checks the size before indexing. The one left must be "second", whose token was not used so
    // far.
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0].toObject()[QLatin1String("name")].toString(), "second");
    EXPECT_EQ(
        send("DELETE", QStringLiteral("/api/v1/engine/device"), {}, {{"Authorization", "Bearer " + other}})
            .status,
        204);
    // Refused requests count as well: five refused, one removal, its repeat, and the removal of
    // the second device make 8.
    EXPECT_EQ(server->requestCount(Operation::removeDevice), 8);
}

TEST_F(DevPanelServerTest, ApprovalPagesEscapeWhatTheyEcho)
{
    startServer();
    // Holds all five characters that need escaping in HTML: <, >, both kinds of quote, and &.
    const QString hostile = QStringLiteral("<script>alert(\"x\")</script> & 'q'");
    const QString userCode = startSignIn(hostile).json()[QLatin1String("user_code")].toString();

    const HttpReply page = send("GET", QStringLiteral("/device?user_code=") + userCode);
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.contentType.startsWith("text/html"));
    EXPECT_THAT(page.body.toStdString(),
                testing::HasSubstr("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;q&#39;"));
    EXPECT_THAT(page.body.toStdString(), testing::Not(testing::HasSubstr("<script>")));
    // The page's own markup must come through unescaped, so escaping the whole page would fail
    // here.
    EXPECT_THAT(page.body.toStdString(), testing::HasSubstr("value=\"approve\">Approve</button>"));
    EXPECT_THAT(page.body.toStdString(), testing::HasSubstr("value=\"deny\">Deny</button>"));

    // The text begins with a quote and >, which would end an attribute value and its tag if it
    // were echoed as is. QUrlQuery encodes it so that it arrives as one value.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("user_code"), QStringLiteral("\"><img src=x onerror=alert(1)>"));
    const HttpReply unknown = send("GET", QStringLiteral("/device?") + query.toString(QUrl::FullyEncoded));
    EXPECT_EQ(unknown.status, 404);
    EXPECT_THAT(unknown.body.toStdString(),
                testing::HasSubstr("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"));
    EXPECT_THAT(unknown.body.toStdString(), testing::Not(testing::HasSubstr("<img")));

    // The decision endpoint answers with a page of its own, so it is checked apart from the GET
    // page.
    const HttpReply refusedDecision = decide(QStringLiteral("<b>"), QStringLiteral("approve"));
    EXPECT_EQ(refusedDecision.status, 404);
    EXPECT_THAT(refusedDecision.body.toStdString(), testing::Not(testing::HasSubstr("<b>")));
    // Here the user code is real and the decision is not, which gives 400 instead of the 404 for
    // an unknown code.
    EXPECT_EQ(decide(userCode, QStringLiteral("<maybe>")).status, 400);
}

TEST_F(DevPanelServerTest, UserCodesAreTakenAsPeopleTypeThem)
{
    startServer();
    const QJsonObject start = startSignIn().json();
    // Turns a code such as "BCDF-GHJK" into "bcdfghjk". Both the page and the decision must accept
    // that form, and the final poll shows that it reached the right sign-in.
    const QString typed = start[QLatin1String("user_code")].toString().toLower().remove(QLatin1Char('-'));
    EXPECT_EQ(send("GET", QStringLiteral("/device?user_code=") + typed).status, 200);
    EXPECT_EQ(decide(typed, QStringLiteral("approve")).status, 200);
    advance(5000);
    EXPECT_EQ(poll(start[QLatin1String("device_code")].toString()).status, 200);
}

TEST_F(DevPanelServerTest, ConsolePagesAreServed)
{
    startServer();
    // /device without a code is a page in its own right and gives 200, unlike /device with an
    // unknown code, which gives 404.
    for (const char* page : {"/", "/app", "/privacy", "/terms", "/device"}) {
        SCOPED_TRACE(page);
        const HttpReply reply = send("GET", QString::fromLatin1(page));
        EXPECT_EQ(reply.status, 200);
        EXPECT_TRUE(reply.contentType.startsWith("text/html"));
    }
    // Unknown paths get a JSON problem with a code and not an HTML page.
    const HttpReply missing = send("GET", QStringLiteral("/nothing"));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.problemCode(), "not_found");
}

TEST_F(DevPanelServerTest, CollectorRecordsEventsInOrderAndInItsFile)
{
    // The directory is deleted together with this object, so it has to outlive the reads from the
    // file below.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    options.eventsFile = dir.filePath(QStringLiteral("events.jsonl"));
    startServer();
    const QByteArray opened =
        R"({"site_id":"1","install_id":"A","event":"app_opened","props":{"os":"macos"}})";
    const QByteArray connected = R"({"site_id":"1","install_id":"A","event":"connected","props":{}})";
    EXPECT_EQ(send("POST", QStringLiteral("/collect"), opened).status, 204);
    // The two bad posts sit between the good ones: text that is not JSON, and JSON that is not an
    // object. Neither may show up in the list or in the file.
    EXPECT_EQ(send("POST", QStringLiteral("/collect"), "not json").status, 400);
    EXPECT_EQ(send("POST", QStringLiteral("/collect"), "[1]").status, 400);
    EXPECT_EQ(send("POST", QStringLiteral("/collect"), connected).status, 204);

    // Compares parsed JSON, so key order and spacing do not matter, but the order of the events
    // does.
    const QJsonArray expected{QJsonDocument::fromJson(opened).object(),
                              QJsonDocument::fromJson(connected).object()};
    EXPECT_EQ(QJsonDocument::fromJson(send("GET", QStringLiteral("/collect/events")).body).array(), expected);

    QFile file(options.eventsFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One event per line, each ended by a newline, so two events split into three pieces and the
    // last one is empty. The server is still running, which means the events must already be in
    // the file and not held back until it stops.
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(QJsonDocument::fromJson(lines[0]).object(), expected[0].toObject());
    EXPECT_EQ(QJsonDocument::fromJson(lines[1]).object(), expected[1].toObject());
    EXPECT_TRUE(lines[2].isEmpty());
}

// Turns on one fault for one operation at a time and checks that the planned bad answer replaces
// the real one, while a sign-in start that was not chosen still works.
TEST_F(DevPanelServerTest, FaultModesReplaceTheAnswersOfTheChosenOperations)
{
    const struct {
        const char* name;
        Fault fault;
        std::set<Operation> on;
        // The operation that is called while the fault is on; in each case it is the one listed in
        // `on`.
        Operation target;
        int status;
        const char* contentType;
        const char* problemCode; // empty: the body is not a JSON object
    } cases[] = {
        {"5xx on start",
         Fault::serverError,
         {Operation::startSignIn},
         Operation::startSignIn,
         503,
         "application/problem+json",
         "server_error"},
        {"5xx on removal",
         Fault::serverError,
         {Operation::removeDevice},
         Operation::removeDevice,
         503,
         "application/problem+json",
         "server_error"},
        {"HTML on token", Fault::html, {Operation::pollToken}, Operation::pollToken, 502, "text/html", ""},
        {"malformed JSON on start",
         Fault::malformedJson,
         {Operation::startSignIn},
         Operation::startSignIn,
         200,
         "application/json",
         ""},
        {"malformed JSON on token",
         Fault::malformedJson,
         {Operation::pollToken},
         Operation::pollToken,
         200,
         "application/json",
         ""},
        {"slow_down storm on token",
         Fault::slowDownStorm,
         {Operation::pollToken},
         Operation::pollToken,
         400,
         "application/problem+json",
         "slow_down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        options.fault = c.fault;
        // Set for all the cases, but only the server error answers with it: HTML comes with 502,
        // malformed JSON with 200 and slow_down with 400.
        options.faultStatus = 503;
        options.faultOperations = c.on;
        startServer();
        // The sign-in is started with the faults off, so the token poll has a real code.
        server->options().fault = Fault::none;
        const QJsonObject start = startSignIn().json();
        // Changes the options of the running server, so the sign-in just made is still known when
        // the fault comes on.
        server->options().fault = c.fault;
        // Waits out the default interval, so a slow_down on the token poll comes from the fault
        // and not from polling too early.
        advance(5000);

        HttpReply reply;
        switch (c.target) {
        case Operation::startSignIn:
            reply = startSignIn();
            break;
        case Operation::pollToken:
            reply = poll(start[QLatin1String("device_code")].toString());
            break;
        case Operation::removeDevice:
            // "x" is not a known token and would normally get 401. The expected 503 shows that the
            // fault answers before the token is looked at.
            reply =
                send("DELETE", QStringLiteral("/api/v1/engine/device"), {}, {{"Authorization", "Bearer x"}});
            break;
        }
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.contentType, c.contentType);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(reply.body, &error);
        // An empty text in the table marks the HTML and malformed cases, where a client must not
        // be able to read an object from the body.
        if (*c.problemCode) {
            EXPECT_EQ(reply.problemCode(), QString::fromLatin1(c.problemCode));
            EXPECT_FALSE(reply.json()[QLatin1String("detail")].toString().isEmpty());
        } else {
            EXPECT_FALSE(document.isObject()) << reply.body.constData();
        }

        // Operations the fault is not set on answer as usual.
        if (c.target != Operation::startSignIn) {
            EXPECT_EQ(startSignIn().status, 200);
        }
    }
}

TEST_F(DevPanelServerTest, SlowDownStormAnswersEvenPolite)
{
    options.fault = Fault::slowDownStorm;
    startServer();
    const QString deviceCode = startSignIn().json()[QLatin1String("device_code")].toString();
    for (int i = 0; i < 3; ++i) {
        // A minute is longer than the interval could have grown: from 5 seconds, with 5 added per
        // slow_down, it is at most 15 by the third poll. So pacing alone would not refuse any of
        // these.
        advance(60'000);
        EXPECT_EQ(poll(deviceCode).problemCode(), "slow_down");
    }
}

TEST_F(DevPanelServerTest, DelayedAnswersArriveAndAClientThatGaveUpIsSkipped)
{
    // Only the sign-in start is held back for 200 ms. Requests for /terms are answered at once,
    // which lets the test use them to pass the time.
    options.delayMilliseconds = 200;
    options.faultOperations = {Operation::startSignIn};
    startServer();

    // Built by hand, because the request has to be still open when the test aborts it, while
    // startSignIn() returns a finished reply.
    QNetworkRequest request{QUrl(server->baseURL() + QStringLiteral("/api/v1/device-sign-ins"))};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* abandoned =
        network.post(request, QByteArray(R"({"name":"a","os":"macos","app_version":"1"})"));
    // Wait until the server has the request, then go away before its answer.
    for (int attempt = 0; attempt < 100 && server->requestCount(Operation::startSignIn) == 0; ++attempt)
        send("GET", QStringLiteral("/terms"));
    // The loop above gives up after 100 tries, so this tells apart a request that did not arrive
    // from one that can now be abandoned.
    ASSERT_EQ(server->requestCount(Operation::startSignIn), 1);
    // Closes the client's side while the answer is still waiting out its delay.
    abandoned->abort();
    abandoned->deleteLater();

    // This answer is due after the abandoned one, so the server has met the closed socket by then.
    const HttpReply delayed = startSignIn();
    EXPECT_EQ(delayed.status, 200);
    EXPECT_TRUE(delayed.json().contains(QLatin1String("device_code")));
    // A last plain request shows that the server goes on working after it has met the closed
    // connection.
    EXPECT_EQ(send("GET", QStringLiteral("/terms")).status, 200);
}

// Tries the server's port on each of the machine's other IPv4 addresses. On a machine that has
// none, only the host name in the URL is checked.
TEST_F(DevPanelServerTest, ListensOnLoopbackOnly)
{
    startServer();
    const QUrl base(server->baseURL());
    EXPECT_EQ(base.host(), "127.0.0.1");
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        QTcpSocket socket;
        socket.connectToHost(address, quint16(base.port()));
        // A refused connection and one that gets no answer within 2 seconds both count as not
        // listening.
        EXPECT_FALSE(socket.waitForConnected(2000)) << qPrintable(address.toString());
    }
}

} // namespace
} // namespace tarvelock::devpanel
