/*
 * Runs the panel client against scripted replies and compares both the HTTP request it sends and
 * the value or error it gives back. A panel test builds a Fixture, starts a client operation and
 * hands the coroutine to runTask, which returns the value or the exception in a TaskResult. The
 * transport stays shared with the test, so the recorded requests can be read after the call. A
 * script belongs to one fixture, so a loop over cases builds a new one each round. The last test
 * leaves the client out and puts URLSessionTransport on a fake session.
 */
#include "tests/panel/PanelPrinters.h"
#include "tests/panel/RecordingTransport.h"
#include "tests/panel/TaskResult.h"

#include "TarvelockCore/DecodingError.h"
#include "TarvelockCore/URLError.h"
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Panel/PanelClient.h"
#include "TarvelockKit/Panel/PanelProblem.h"
#include "TarvelockKit/Panel/PanelRequest.h"

#include "TarvelockKit/Panel/URLSessionTransport.h"
#include "platform/fake/FakeHttpSession.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace tarvelock;
using namespace tarvelock::test;

namespace {

using Headers = QList<HttpRequest::Header>;

// Complete replies for tests that look at the request: the client decodes a 200 reply, so one that
// lacked a required key would end the call in a DecodingError.
const QByteArray signInReply = R"({"device_code":"dc-1","user_code":"WXYZ-1234",
    "verification_url":"https://panel.example/activate","expires_at":"2030-01-02T03:04:05.678Z","interval":5})";
const QByteArray tokenReply = R"({"device_id":"dev-1","coordinator_url":"https://coord.example",
    "auth_key":"test-auth-key","device_token":"test-device-token","panel_url":"https://panel.example"})";

// The body's members as text, so a test can compare every key and value at once.
std::map<std::string, std::string> members(const QByteArray& body)
{
    std::map<std::string, std::string> result;
    simdjson::dom::object object;
    simdjson::dom::parser parser;
    EXPECT_EQ(parser.parse(body.constData(), std::size_t(body.size())).get(object), simdjson::SUCCESS);
    for (auto field : object) {
        // A value that is not a string fails the expectation and goes into the map as empty text,
        // so the comparison with the expected members shows it too.
        std::string_view text;
        EXPECT_EQ(field.value.get(text), simdjson::SUCCESS) << field.key;
        // The views point into the parser's memory, which ends with this function; the map's
        // std::string keys and values are copies that outlive it.
        result.emplace(field.key, text);
    }
    return result;
}

struct Fixture {
    explicit Fixture(QString base, std::deque<RecordingTransport::Answer> script = {})
        : transport(std::make_shared<RecordingTransport>(std::move(script)))
        , client(QUrl(base), transport)
    {
    }
    // Must stay declared above the client: members are initialised in declaration order, and the
    // client's initialiser reads this pointer.
    std::shared_ptr<RecordingTransport> transport;
    PanelClient client;
};

} // namespace

TEST(PanelRequest, EachOperationSendsExactlyWhatThePanelExpects)
{
    struct Case {
        const char* name;
        QByteArray reply;
        // Dropping the operation's own result gives all three one signature. The lambdas capture
        // nothing, but their coroutines hold the client by reference, so the fixture must live
        // until runTask returns.
        std::function<QCoro::Task<>(const PanelClient&)> call;
        QString url;
        QByteArray method;
        Headers headers;
        // Empty means that the request must carry no body at all, not an empty JSON object.
        std::optional<std::map<std::string, std::string>> body;
        double timeout;
    };
    const Headers json = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    const Case cases[] = {
        {"startSignIn", signInReply,
         [](const PanelClient& client) -> QCoro::Task<> {
             // The curly apostrophe lies outside ASCII, so comparing the body also checks that the
             // name survives as UTF-8.
             co_await client.startSignIn(
                 DeviceInfo(QStringLiteral("Ada’s laptop"), QStringLiteral("macos"), QStringLiteral("1.2.3")),
                 {});
         },
         QStringLiteral("https://panel.example/api/v1/device-sign-ins"), "POST", json,
         std::map<std::string, std::string>{
             {"name", "Ada’s laptop"}, {"os", "macos"}, {"app_version", "1.2.3"}},
         30},
        {"pollToken", tokenReply,
         [](const PanelClient& client) -> QCoro::Task<> {
             co_await client.pollToken(QStringLiteral("dc-1"), {});
         },
         QStringLiteral("https://panel.example/api/v1/device-sign-ins/token"), "POST", json,
         std::map<std::string, std::string>{{"device_code", "dc-1"}}, 30},
        {"removeDevice", "",
         [](const PanelClient& client) -> QCoro::Task<> {
             co_await client.removeDevice(QStringLiteral("test-device-token"), {});
         },
         QStringLiteral("https://panel.example/api/v1/engine/device"), "DELETE",
         Headers{{"Authorization", "Bearer test-device-token"}, {"Accept", "application/json"}}, std::nullopt,
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fixture(QStringLiteral("https://panel.example"), {RecordingTransport::answer(200, c.reply)});
        const auto result = runTask(c.call(fixture.client));
        EXPECT_FALSE(result.error);
        // An assertion, not an expectation, because front() on an empty list is undefined.
        ASSERT_EQ(fixture.transport->requests.size(), 1);
        const auto& request = fixture.transport->requests.front();
        EXPECT_EQ(request.url, QUrl(c.url));
        EXPECT_EQ(request.method, c.method);
        // Lists compare element by element, so the order of the headers counts as well.
        EXPECT_EQ(request.headers, c.headers);
        EXPECT_EQ(request.timeoutSeconds, c.timeout);
        EXPECT_EQ(request.cachePolicy, HttpRequest::CachePolicy::useProtocolCachePolicy);
        if (c.body) {
            ASSERT_TRUE(request.body);
            // Compared as parsed members, so key order and white space in the JSON are free to
            // change, while an extra or missing key still fails.
            EXPECT_EQ(members(*request.body), *c.body);
        } else {
            EXPECT_FALSE(request.body);
        }
    }
}

TEST(PanelRequest, EndpointKeepsTheBasePathAndDropsEveryTrailingSlash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://panel.example", "https://panel.example/api/v1/device-sign-ins"},
        {"https://panel.example/", "https://panel.example/api/v1/device-sign-ins"},
        {"https://panel.example///", "https://panel.example/api/v1/device-sign-ins"},
        {"https://panel.example/team/", "https://panel.example/team/api/v1/device-sign-ins"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/api/v1/device-sign-ins"},
    };
    for (const auto& [base, expected] : cases) {
        Fixture fixture(QString::fromUtf8(base), {RecordingTransport::answer(200, signInReply)});
        runTask(fixture.client.startSignIn(DeviceInfo(QStringLiteral("m"), QStringLiteral("macos"), {}), {}));
        ASSERT_EQ(fixture.transport->requests.size(), 1) << base;
        EXPECT_EQ(fixture.transport->requests.front().url.toString(), QString::fromUtf8(expected)) << base;
    }
}

TEST(PanelRequest, ABaseThatMakesNoURLFailsBeforeSending)
{
    // An empty URL, and one that strict parsing rejects because of the space in its host.
    for (const QUrl& base : {QUrl(), QUrl(QStringLiteral("https://exa mple.com"), QUrl::StrictMode)}) {
        // Braces are needed: with parentheses this line would declare a function. Only the
        // transport of this fixture is used.
        Fixture fixture{QString()};
        // Fixture builds its URL from text in the default, tolerant mode, so the strictly parsed
        // base goes to a client of its own.
        PanelClient client(base, fixture.transport);
        const auto result = runTask(client.removeDevice(QStringLiteral("t"), {}));
        const auto error = result.errorAs<URLError>();
        ASSERT_TRUE(error) << base.toString().toStdString();
        EXPECT_EQ(error->urlCode(), URLError::Code::badURL);
        // The script is empty, and the transport then answers 200; a request that did go out would
        // be recorded here and would also end without the expected error.
        EXPECT_TRUE(fixture.transport->requests.isEmpty());
    }
}

TEST(PanelRequest, OnlyStatusesFrom200To299Succeed)
{
    // Both edges of the range are tested from each side: 199 and 200, 299 and 300.
    const std::pair<int, bool> cases[] = {{199, false}, {200, true},  {204, true}, {299, true},
                                          {300, false}, {404, false}, {500, false}};
    for (const auto& [status, succeeds] : cases) {
        // The body is not JSON on purpose. A successful removal must not try to decode it, and a
        // failed one must still become a PanelProblem that carries the status.
        Fixture fixture(QStringLiteral("https://panel.example"),
                        {RecordingTransport::answer(status, "<html>whatever the body</html>")});
        const auto result = runTask(fixture.client.removeDevice(QStringLiteral("t"), {}));
        EXPECT_EQ(!result.error, succeeds) << status;
        if (!succeeds) {
            const auto problem = result.errorAs<PanelProblem>();
            ASSERT_TRUE(problem) << status;
            EXPECT_EQ(problem->status(), status);
        }
    }
}

TEST(PanelRequest, SignInRepliesDecodeUnderTheRecordAndDateRules)
{
    using Kind = DecodingError::Kind;
    // Without a failure the reply must decode. With one, an empty codingPath or debugDescription
    // means that this detail is not checked.
    struct Case {
        const char* name;
        QByteArray body;
        std::optional<QDateTime> expiresAt;
        std::optional<Kind> failure;
        QStringList codingPath;
        QString debugDescription;
    };
    // Leaves the object open after the interval, adds the argument and closes it. The argument
    // brings its own leading comma, so base("") gives a valid object without the expires_at key.
    const auto base = [](const char* expires) {
        return QByteArray(R"({"device_code":"d","user_code":"u","verification_url":"v","interval":5)") +
               expires + "}";
    };
    // The moment the valid dates are measured against: 05:04:05+02:00 is 03:04:05 UTC, the same
    // instant, and the fractional case lies 250 ms after it.
    const QDateTime instant(QDate(2030, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    // The kind of failure depends on where the value goes wrong. The wrong JSON type, such as "5"
    // for the interval, is a typeMismatch; the right type with an unusable value, such as 5.5 or a
    // date with a space, is dataCorrupted. 5.0 has no fractional part to lose and decodes as 5.
    const Case cases[] = {
        {"no deadline", base(""), std::nullopt, std::nullopt, {}, {}},
        {"null deadline", base(R"(,"expires_at":null)"), std::nullopt, std::nullopt, {}, {}},
        {"fractional seconds",
         base(R"(,"expires_at":"2030-01-02T03:04:05.250Z")"),
         instant.addMSecs(250),
         std::nullopt,
         {},
         {}},
        {"whole seconds", base(R"(,"expires_at":"2030-01-02T03:04:05Z")"), instant, std::nullopt, {}, {}},
        {"offset", base(R"(,"expires_at":"2030-01-02T05:04:05+02:00")"), instant, std::nullopt, {}, {}},
        {"space for T",
         base(R"(,"expires_at":"2030-01-02 03:04:05Z")"),
         std::nullopt,
         Kind::dataCorrupted,
         {QStringLiteral("expires_at")},
         QStringLiteral("bad date 2030-01-02 03:04:05Z")},
        {"date as a number",
         base(R"(,"expires_at":1893553445)"),
         std::nullopt,
         Kind::typeMismatch,
         {QStringLiteral("expires_at")},
         {}},
        {"interval as text",
         R"({"device_code":"d","user_code":"u","verification_url":"v","interval":"5"})",
         std::nullopt,
         Kind::typeMismatch,
         {QStringLiteral("interval")},
         QStringLiteral("Expected to decode a number but found a string instead.")},
        {"interval as a whole number with a fraction part",
         R"({"device_code":"d","user_code":"u","verification_url":"v","interval":5.0})",
         std::nullopt,
         std::nullopt,
         {},
         {}},
        {"interval with a fraction",
         R"({"device_code":"d","user_code":"u","verification_url":"v","interval":5.5})",
         std::nullopt,
         Kind::dataCorrupted,
         {QStringLiteral("interval")},
         QStringLiteral("Parsed JSON number <5.5> does not fit in an integer.")},
        {"no interval",
         R"({"device_code":"d","user_code":"u","verification_url":"v"})",
         std::nullopt,
         Kind::keyNotFound,
         {},
         {}},
        {"HTML", "<html><body>Maintenance</body></html>", std::nullopt, Kind::dataCorrupted, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fixture(QStringLiteral("https://panel.example"), {RecordingTransport::answer(200, c.body)});
        const auto result = runTask(
            fixture.client.startSignIn(DeviceInfo(QStringLiteral("m"), QStringLiteral("macos"), {}), {}));
        if (!c.failure) {
            ASSERT_TRUE(result.value);
            EXPECT_EQ(result.value->expiresAt, c.expiresAt);
            EXPECT_EQ(result.value->interval, 5);
            continue;
        }
        // The status was 200, so a bad body must not look like a refusal by the panel.
        // SignInPoller relies on the difference: it polls again after a DecodingError but ends on
        // a PanelProblem whose code it does not know.
        EXPECT_FALSE(result.errorAs<PanelProblem>());
        const auto error = result.errorAs<DecodingError>();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), *c.failure);
        if (!c.codingPath.isEmpty()) {
            EXPECT_EQ(error->codingPath(), c.codingPath);
        }
        if (!c.debugDescription.isEmpty()) {
            EXPECT_EQ(error->debugDescription(), c.debugDescription);
        }
    }
}

TEST(PanelRequest, TokenRepliesNeedEveryRequiredKey)
{
    Fixture complete(
        QStringLiteral("https://panel.example"),
        {RecordingTransport::answer(200, R"({"device_id":"i","coordinator_url":"c","auth_key":"a",
                         "device_token":"t","extra":[1,2]})")});
    const auto decoded = runTask(complete.client.pollToken(QStringLiteral("d"), {}));
    ASSERT_TRUE(decoded.value);
    // The inner parentheses keep the macro from splitting its arguments at the commas between the
    // braces. The unknown key "extra" is ignored, and the absent panel_url is no error.
    EXPECT_EQ(*decoded.value, (DeviceCredentials{QStringLiteral("i"), QStringLiteral("c"),
                                                 QStringLiteral("a"), QStringLiteral("t"), std::nullopt}));

    for (const char* missing : {"device_id", "coordinator_url", "auth_key", "device_token"}) {
        // Each required key that is kept adds a trailing comma, and the optional panel_url closes
        // the object, so the JSON stays valid whichever key is left out. Only the missing key can
        // then cause the error.
        QByteArray body = "{";
        for (const char* key : {"device_id", "coordinator_url", "auth_key", "device_token"}) {
            if (qstrcmp(key, missing) != 0)
                body += QByteArray("\"") + key + "\":\"x\",";
        }
        body += R"("panel_url":"p"})";
        Fixture fixture(QStringLiteral("https://panel.example"), {RecordingTransport::answer(200, body)});
        const auto result = runTask(fixture.client.pollToken(QStringLiteral("d"), {}));
        const auto error = result.errorAs<DecodingError>();
        ASSERT_TRUE(error) << missing;
        EXPECT_EQ(error->kind(), DecodingError::Kind::keyNotFound) << missing;
    }
}

TEST(PanelRequest, APendingSignInIsAProblemAnsweredOnce)
{
    Fixture fixture(
        QStringLiteral("https://panel.example"),
        {RecordingTransport::answer(400, R"({"code":"authorization_pending","title":"Pending"})")});
    const auto result = runTask(fixture.client.pollToken(QStringLiteral("d"), {}));
    const auto problem = result.errorAs<PanelProblem>();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->code(), QStringLiteral("authorization_pending"));
    // One request shows that the client does not retry by itself; waiting and asking again is the
    // work of SignInPoller.
    EXPECT_EQ(fixture.transport->requests.size(), 1);
}

TEST(PanelRequest, TransportErrorsPassUnchanged)
{
    // The client must neither wrap nor retry a transport error, since SignInPoller tells it from a
    // PanelProblem by its type.
    Fixture fixture(QStringLiteral("https://panel.example"),
                    {RecordingTransport::failure(URLError(URLError::Code::notConnectedToInternet))});
    const auto result = runTask(fixture.client.pollToken(QStringLiteral("d"), {}));
    const auto error = result.errorAs<URLError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->urlCode(), URLError::Code::notConnectedToInternet);
    EXPECT_EQ(fixture.transport->requests.size(), 1);
}

TEST(URLSessionTransport, HandsTheRequestOverAndRefusesAnAnswerWithoutHTTP)
{
    HttpRequest request = PanelRequest::jsonPost(QUrl(QStringLiteral("https://panel.example/x")), "{}");
    // The same request goes out twice, once answered with an HTTP response and once with a body
    // alone, which must become badServerResponse.
    for (const bool overHTTP : {true, false}) {
        auto session = std::make_shared<FakeHttpSession>([overHTTP](const HttpRequest& sent) {
            HttpSession::Result result{"body", std::nullopt};
            if (overHTTP)
                result.response = HttpResponse{503, {}, sent.url};
            return result;
        });
        const URLSessionTransport transport(session);
        const auto result = runTask(transport.send(request, {}));
        ASSERT_EQ(session->requests.size(), 1);
        EXPECT_EQ(session->requests.front(), request);
        if (overHTTP) {
            ASSERT_TRUE(result.value);
            // A 503 is a normal result at this level: the transport passes the status on, and
            // PanelClient turns it into an error.
            EXPECT_EQ(result.value->response.statusCode, 503);
            EXPECT_EQ(result.value->body, "body");
        } else {
            const auto error = result.errorAs<URLError>();
            ASSERT_TRUE(error);
            EXPECT_EQ(error->urlCode(), URLError::Code::badServerResponse);
        }
    }
}
