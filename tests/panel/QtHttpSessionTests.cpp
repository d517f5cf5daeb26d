/*
 * Runs the Qt network session against a small HTTP server in the same process, so real sockets,
 * redirects, timeouts and aborts are covered. A test starts the server with the shared routes
 * function, sends through QtHttpSession::shared(), and checks the result together with what the
 * server recorded. Statuses must come back as answers, while failures to get an answer must map to
 * the matching URLError code or to CancellationError. The session is shared between tests, but
 * each test that needs a server has its own.
 */
#include "tests/support/WaitUntil.h"
#include "tests/panel/TaskResult.h"
#include "tests/panel/TestHttpServer.h"

#include "TarvelockKit/Core/CancellationError.h"
#include "TarvelockKit/Core/URLError.h"
#include "TarvelockKit/Panel/URLSessionTransport.h"
#include "platform/linux/QtHttpSession.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tarvelock;
using namespace tarvelock::test;

namespace {

using Response = TestHttpServer::Response;

// The default of 10 seconds is far above what a local answer needs, so a timeout in a test that
// did not ask for one means that something hangs.
HttpRequest request(const QByteArray& url, QByteArray method = "GET", double timeout = 10)
{
    HttpRequest r;
    r.url = QUrl(QString::fromLatin1(url));
    r.method = std::move(method);
    r.timeoutSeconds = timeout;
    return r;
}

// Picks the answer by path alone, whatever the method. Returning no value leaves the request
// unanswered, which the timeout and cancellation tests rely on; an unlisted path gets an empty
// 200.
std::optional<Response> routes(const TestHttpServer::Request& request)
{
    if (request.target == "/ok")
        return Response{200, {{"X-Answer", "yes"}}, R"({"ok":true})"};
    if (request.target == "/missing")
        return Response{404, {{"Content-Type", "application/json"}}, R"({"code":"not_here"})"};
    if (request.target == "/old")
        return Response{302, {{"Location", "/new"}}, {}};
    if (request.target == "/new")
        return Response{200, {}, "moved here"};
    if (request.target.startsWith("/status/")) {
        // Answers the status in the path, with the path as its body where the status allows one.
        const int status = request.target.mid(8).toInt();
        return Response{status, {}, status == 204 || status == 304 ? QByteArray() : request.target};
    }
    if (request.target == "/silent")
        return std::nullopt;
    return Response{200, {}, {}};
}

using test::waitUntil;

// If the error is missing or of another type, this records a failure and returns unknown, so the
// caller's comparison fails too instead of reading an empty optional.
URLError::Code failureCode(const TaskResult<HttpSession::Result>& result)
{
    const auto error = result.errorAs<URLError>();
    EXPECT_TRUE(error);
    return error ? error->urlCode() : URLError::Code::unknown;
}

} // namespace

TEST(QtHttpSession, ReturnsEveryStatusWithItsBody)
{
    TestHttpServer server(routes);
    const auto session = QtHttpSession::shared();
    const std::tuple<QByteArray, int, QByteArray> cases[] = {
        {"/ok", 200, R"({"ok":true})"},
        {"/missing", 404, R"({"code":"not_here"})"},
    };
    for (const auto& [path, status, body] : cases) {
        const auto result = runTask(session->send(request(server.url(path)), {}));
        ASSERT_TRUE(result.value) << path.toStdString();
        ASSERT_TRUE(result.value->response);
        EXPECT_EQ(result.value->response->statusCode, status);
        EXPECT_EQ(result.value->body, body);
    }
    const auto ok = runTask(session->send(request(server.url("/ok")), {}));
    // The server sent the name as X-Answer, so the lookup has to ignore case.
    EXPECT_EQ(ok.value->response->header("x-answer"), QByteArray("yes"));

    // Qt reports these statuses as errors of its own; each must still come back as an answer.
    for (const int status : {204, 304, 400, 401, 403, 405, 407, 409, 410, 418, 429, 500, 501, 503}) {
        const auto path = "/status/" + QByteArray::number(status);
        const auto result = runTask(session->send(request(server.url(path)), {}));
        ASSERT_TRUE(result.value && result.value->response) << status;
        EXPECT_EQ(result.value->response->statusCode, status);
        // 204 and 304 cannot carry a body. For the others the path comes back, which shows that
        // the body survives an error status.
        EXPECT_EQ(result.value->body, status == 204 || status == 304 ? QByteArray() : path);
    }
}

TEST(QtHttpSession, SendsTheMethodHeadersAndBodyItWasGiven)
{
    TestHttpServer server(routes);
    auto post = request(server.url("/sign-in"), "POST");
    post.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    post.body = R"({"name":"n"})";
    auto remove = request(server.url("/device"), "DELETE");
    remove.headers = {{"Authorization", "Bearer test-token"}};
    // The requests run one after the other, which fixes their order in the server's record below.
    for (const auto& sent : {post, remove})
        EXPECT_FALSE(runTask(QtHttpSession::shared()->send(sent, {})).error);

    ASSERT_EQ(server.requests.size(), 2);
    const auto& posted = server.requests[0];
    EXPECT_EQ(posted.method, "POST");
    EXPECT_EQ(posted.target, "/sign-in");
    EXPECT_EQ(posted.headers.value("content-type"), "application/json");
    EXPECT_EQ(posted.headers.value("accept"), "application/json");
    EXPECT_EQ(posted.body, R"({"name":"n"})");
    const auto& removed = server.requests[1];
    EXPECT_EQ(removed.method, "DELETE");
    EXPECT_EQ(removed.headers.value("authorization"), "Bearer test-token");
    // The removal has no body, so no content type may be added on its behalf.
    EXPECT_FALSE(removed.headers.contains("content-type"));
    EXPECT_TRUE(removed.body.isEmpty());
}

TEST(QtHttpSession, FollowsARedirect)
{
    TestHttpServer server(routes);
    const auto result = runTask(QtHttpSession::shared()->send(request(server.url("/old")), {}));
    ASSERT_TRUE(result.value);
    ASSERT_TRUE(result.value->response);
    EXPECT_EQ(result.value->response->statusCode, 200);
    EXPECT_EQ(result.value->body, "moved here");
    // The response must name the address that finally answered, not the one first asked for.
    EXPECT_EQ(result.value->response->url.path(), QStringLiteral("/new"));
}

TEST(QtHttpSession, AServerThatNeverAnswersTimesOut)
{
    TestHttpServer server(routes);
    QElapsedTimer clock;
    clock.start();
    const auto result =
        runTask(QtHttpSession::shared()->send(request(server.url("/silent"), "GET", 0.3), {}));
    EXPECT_EQ(failureCode(result), URLError::Code::timedOut);
    // A timed-out request must not be sent again.
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_GE(clock.elapsed(), 250);
}

TEST(QtHttpSession, AClosedPortCannotBeConnectedTo)
{
    quint16 port = 0;
    {
        // Port 0 lets the system choose a free port. Leaving the scope closes the probe, so the
        // number is known but nothing listens on it when the request goes out.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const auto result = runTask(
        QtHttpSession::shared()->send(request("http://127.0.0.1:" + QByteArray::number(port) + "/"), {}));
    EXPECT_EQ(failureCode(result), URLError::Code::cannotConnectToHost);
}

TEST(QtHttpSession, AnUnknownHostCannotBeFound)
{
    // The .invalid domain is reserved and never resolves, so the lookup fails whatever the
    // network.
    const auto result = runTask(QtHttpSession::shared()->send(request("http://name.invalid/"), {}));
    EXPECT_EQ(failureCode(result), URLError::Code::cannotFindHost);
}

TEST(QtHttpSession, CancellationAbortsTheRequest)
{
    TestHttpServer server(routes);
    CancelSource source;
    // The timer fires only once the event loop runs, which is after the send below has been
    // started.
    QTimer::singleShot(0, [&] {
        // Cancel only once the request is on the wire, so the abort has a connection to close.
        if (!waitUntil([&] { return server.requests.size() == 1; }))
            ADD_FAILURE() << "the request never arrived";
        source.cancel();
    });
    const auto result =
        runTask(QtHttpSession::shared()->send(request(server.url("/silent"), "GET", 30), source.token()));
    EXPECT_TRUE(result.errorAs<CancellationError>());
    // The server may notice the closed connection a little later than the client, so the counts
    // are awaited instead of compared once.
    EXPECT_TRUE(waitUntil([&] { return server.connectionsClosed == server.connectionsAccepted; }));
}

TEST(QtHttpSession, AlreadyCancelledSendsNothing)
{
    TestHttpServer server(routes);
    CancelSource source;
    source.cancel();
    const auto result = runTask(QtHttpSession::shared()->send(request(server.url("/ok")), source.token()));
    EXPECT_TRUE(result.errorAs<CancellationError>());
    // A token cancelled beforehand must stop the call before it reaches the server, even though
    // this path would have answered.
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(URLSessionTransport, RefusesAnAnswerThatIsNotHTTP)
{
    // A data: URL carries its content in itself, so the session loads it without an HTTP status,
    // and the transport has to turn that into an error.
    const URLSessionTransport transport(QtHttpSession::shared());
    const auto result = runTask(transport.send(request("data:text/plain,hello"), {}));
    const auto error = result.errorAs<URLError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->urlCode(), URLError::Code::badServerResponse);
}
