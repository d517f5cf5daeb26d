/*
 * Runs the libcurl HTTP session against a server on the loopback address and checks both ends:
 * what the caller gets back and what the server saw. A test builds a request, send runs it on the
 * shared session until it ends, and routes picks the server's answer or misbehaviour from the
 * path. failureCode reduces the outcome to a URL error code. Tests that count connections first
 * wait with allClosed, since the server may notice a connection's end later than the client does.
 * The https test makes its own certificates and uses a session of its own that trusts them.
 */
#include "tests/panel/TaskResult.h"
#include "tests/panel/TestHttpServer.h"
#include "tests/support/WaitUntil.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockCore/CancellationError.h"
#include "TarvelockCore/URLError.h"
#include "platform/linux/http/CurlHttpSession.h"
#include "platform/linux/http/CurlURLErrorCode.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>

using namespace tarvelock;
using namespace tarvelock::test;

namespace tarvelock {

// A failing check shows the code's number, which is the one its description reads by.
inline void PrintTo(URLError::Code code, std::ostream* out)
{
    *out << static_cast<int>(code) << " (" << URLError::describe(code).toStdString() << ")";
}

} // namespace tarvelock

namespace {

using Misbehaviour = TestHttpServer::Misbehaviour;
using Response = TestHttpServer::Response;
using C = URLError::Code;

// The URL is passed on unchecked, so tests can send relative or hostless ones. A POST gets a small
// body but no Content-Type, which the test of sent headers relies on.
HttpRequest request(const QByteArray& url, QByteArray method = "GET", double timeout = 10)
{
    HttpRequest r;
    r.url = QUrl(QString::fromLatin1(url));
    r.method = std::move(method);
    r.timeoutSeconds = timeout;
    if (r.method == "POST")
        r.body = R"({"device_code":"d"})";
    return r;
}

// Stateless, so one function can serve any number of servers. Tests that care only about what was
// sent use paths not listed here, such as /device, and get the empty 200 at the end.
TestHttpServer::Answer routes(const TestHttpServer::Request& request)
{
    const auto& target = request.target;
    if (target == "/ok")
        return Response{200, {{"X-Answer", "yes"}}, R"({"ok":true})"};
    if (target == "/missing")
        return Response{404, {{"Content-Type", "application/json"}}, R"({"code":"not_here"})"};
    if (target == "/old")
        return Response{302, {{"Location", "/new"}}, "see /new"};
    if (target == "/new")
        return Response{200, {}, "moved here"};
    if (target == "/to-ftp")
        return Response{302, {{"Location", "ftp://127.0.0.1/file"}}, {}};
    // mid(13) drops "/also-length/". A space cannot stand in a request target, so it comes as %20:
    // "4,%204" is sent as the header value "4, 4".
    if (target.startsWith("/also-length/"))
        // The server declares the body's own length first, then this one as well.
        return Response{200, {{"Content-Length", target.mid(13).replace("%20", " ")}}, "abcd"};
    if (target.startsWith("/status/")) {
        // Answers the status in the path, with the path as its body where the status allows one.
        const int status = target.mid(8).toInt();
        return Response{status, {}, status == 204 || status == 304 ? QByteArray() : target};
    }
    // The number after the last slash is the body's size in bytes. The two spellings give the same
    // body and differ only in the last field, which is true for /sized/.
    if (target.startsWith("/sized/") || target.startsWith("/unsized/")) {
        const auto size = target.mid(target.lastIndexOf('/') + 1).toLongLong();
        return Response{200, {}, QByteArray(size, 'x'), target.startsWith("/sized/")};
    }
    if (target == "/silent")
        return Misbehaviour::neverAnswer;
    if (target == "/close")
        return Misbehaviour::closeUnanswered;
    if (target == "/reset")
        return Misbehaviour::resetUnanswered;
    if (target == "/garbage")
        return Misbehaviour::answerGarbage;
    if (target == "/reset-mid-body")
        return Misbehaviour::resetMidBody;
    if (target == "/close-mid-body")
        return Misbehaviour::closeMidBody;
    return Response{200, {}, {}};
}

std::shared_ptr<HttpSession> session()
{
    return CurlHttpSession::shared();
}

TaskResult<HttpSession::Result> send(const HttpRequest& sent, CancelToken token = {})
{
    // The pointer from session() lasts until the whole expression is done, so the session stays
    // alive while the task runs.
    return runTask(session()->send(sent, std::move(token)));
}

// Empty for a success, but also for an error that is not a URLError, such as a cancellation. A
// test that needs a success must look at the value too.
std::optional<C> failureCode(const TaskResult<HttpSession::Result>& result)
{
    const auto error = result.errorAs<URLError>();
    return error ? std::optional(error->urlCode()) : std::nullopt;
}

// Waits until the server has seen every connection end, so that nothing still on its way can
// be missed by a count.
bool allClosed(const TestHttpServer& server)
{
    // With no connection accepted yet, 0 equals 0 and this is true at once, so it says something
    // only after a send.
    return waitUntil([&] { return server.connectionsClosed == server.connectionsAccepted; });
}

// Listening on port 0 lets the system pick a free port. The probe closes when it goes out of
// scope, so a connection to the returned port is refused as long as nothing else has taken it.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

TEST(CurlHttpSession, ReturnsEveryStatusWithItsBody)
{
    TestHttpServer server(routes);
    const std::tuple<QByteArray, int, QByteArray> cases[] = {
        {"/ok", 200, R"({"ok":true})"},
        {"/missing", 404, R"({"code":"not_here"})"},
    };
    // A 404 is an answer like any other: it comes back as a value with its body, not as an error.
    for (const auto& [path, status, body] : cases) {
        const auto result = send(request(server.url(path)));
        ASSERT_TRUE(result.value && result.value->response) << path.toStdString();
        EXPECT_EQ(result.value->response->statusCode, status);
        EXPECT_EQ(result.value->body, body);
    }
    const auto ok = send(request(server.url("/ok")));
    ASSERT_TRUE(ok.value && ok.value->response);
    // The server sent X-Answer; header names are looked up without regard to case.
    EXPECT_EQ(ok.value->response->header("x-answer"), QByteArray("yes"));

    // Includes statuses that an HTTP stack might act on by itself, such as 401 and 407 for
    // authentication. Each must reach the caller as it came; 204 and 304 carry no body by
    // definition.
    for (const int status : {204, 304, 400, 401, 403, 405, 407, 409, 410, 418, 429, 500, 501, 503}) {
        const auto path = "/status/" + QByteArray::number(status);
        const auto result = send(request(server.url(path)));
        ASSERT_TRUE(result.value && result.value->response) << status;
        EXPECT_EQ(result.value->response->statusCode, status);
        EXPECT_EQ(result.value->body, status == 204 || status == 304 ? QByteArray() : path);
    }
}

TEST(CurlHttpSession, SendsTheMethodHeadersAndBodyItWasGiven)
{
    TestHttpServer server(routes);
    auto post = request(server.url("/sign-in"), "POST");
    post.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    post.body = QByteArray(4000, 'b'); // large enough for a stack that would first ask to continue
    // Keeps the body that request() sets and adds no headers, to show what the stack would add of
    // its own.
    auto untyped = request(server.url("/collect"), "POST");
    auto remove = request(server.url("/device"), "DELETE");
    // A tab and bytes beyond ASCII are allowed in a header value and must arrive unchanged, unlike
    // the control characters refused in a later test.
    remove.headers = {{"Authorization", "Bearer test-token"}, {"X-Note", "tab\there, caf\xc3\xa9"}};
    // Sent one after the other, so the server's requests 0, 1 and 2 are these in the same order.
    for (const auto& sent : {post, untyped, remove})
        EXPECT_FALSE(send(sent).error);

    ASSERT_EQ(server.requests.size(), 3);
    const auto& posted = server.requests[0];
    EXPECT_EQ(posted.method, "POST");
    EXPECT_EQ(posted.target, "/sign-in");
    EXPECT_EQ(posted.headers.value("content-type"), "application/json");
    EXPECT_EQ(posted.headers.value("accept"), "application/json");
    // For a large body libcurl can add "Expect: 100-continue" and hold the body back until the
    // server agrees.
    EXPECT_FALSE(posted.headers.contains("expect"));
    EXPECT_EQ(posted.body, post.body);
    // A body without a type goes without one: the stack adds no form type of its own.
    EXPECT_FALSE(server.requests[1].headers.contains("content-type"));
    EXPECT_EQ(server.requests[1].body, untyped.body);
    const auto& removed = server.requests[2];
    EXPECT_EQ(removed.method, "DELETE");
    EXPECT_EQ(removed.headers.value("authorization"), "Bearer test-token");
    EXPECT_EQ(removed.headers.value("x-note"), "tab\there, caf\xc3\xa9");
    EXPECT_FALSE(removed.headers.contains("content-type"));
    EXPECT_TRUE(removed.body.isEmpty());
}

TEST(CurlHttpSession, FollowsARedirect)
{
    TestHttpServer server(routes);
    const auto result = send(request(server.url("/old")));
    ASSERT_TRUE(result.value && result.value->response);
    EXPECT_EQ(result.value->response->statusCode, 200);
    EXPECT_EQ(result.value->body, "moved here");
    // The response carries the address that answered in the end, not the one first asked for.
    EXPECT_EQ(result.value->response->url.path(), QStringLiteral("/new"));
}

// Whatever the server does, one send reaches it once: never again on a new connection, and a
// connection left from an earlier request is never used (it may have died while idle).
TEST(CurlHttpSession, OneSendIsOneRequest)
{
    // closeIdleFirst has an effect only in the pass that comes after an answer. An empty failure
    // means that the request must succeed.
    struct Row {
        const char* name;
        QByteArray path;
        bool closeIdleFirst;
        std::optional<C> failure;
    };
    const Row rows[] = {
        {"closed unanswered", "/close", false, C::networkConnectionLost},
        {"reset unanswered", "/reset", false, C::networkConnectionLost},
        {"answered garbage", "/garbage", false, C::badServerResponse},
        {"reset mid-body", "/reset-mid-body", false, C::networkConnectionLost},
        {"kept-alive connection closed while idle", "/ok", true, std::nullopt},
    };
    for (const auto& row : rows) {
        // A repeated POST or DELETE could take effect twice, while a GET is what a stack would
        // most readily repeat, so every row runs with all three.
        for (const QByteArray method : {"GET", "POST", "DELETE"}) {
            for (const bool afterAnAnswer : {false, true}) {
                SCOPED_TRACE(testing::Message() << row.name << ", " << method.constData()
                                                << (afterAnAnswer ? ", after an answer" : ", first"));
                TestHttpServer server(routes);
                if (afterAnAnswer) {
                    // Leaves behind a connection that a client with a pool could use again.
                    ASSERT_TRUE(send(request(server.url("/ok"), method)).value);
                    if (row.closeIdleFirst) {
                        server.closeConnections();
                        // Without this wait the next send could start before the close had come
                        // through, and the idle connection would not yet be dead.
                        ASSERT_TRUE(allClosed(server));
                    }
                }
                // Taken after the warm-up: both counts are 1 then, or 0 in the pass without one,
                // and only the difference is checked.
                const int requestsBefore = int(server.requests.size());
                const int connectionsBefore = server.connectionsAccepted;

                const auto result = send(request(server.url(row.path), method));
                EXPECT_EQ(failureCode(result), row.failure);
                EXPECT_TRUE(allClosed(server));
                EXPECT_EQ(server.requests.size() - requestsBefore, 1);
                // Also 1 after an earlier answer, which proves that the connection from that
                // answer was not reused.
                EXPECT_EQ(server.connectionsAccepted - connectionsBefore, 1);
                EXPECT_EQ(server.requests.last().method, method);
            }
        }
    }
}

TEST(CurlHttpSession, RefusesAHeaderThatWouldChangeTheRequestOnTheWire)
{
    // Line breaks in all three forms, a NUL, other control characters, a break inside the name,
    // and names that are empty or hold a space or colon. The NUL row needs its explicit length:
    // "Bearer abc" is 10 bytes, the NUL and "def" make 14, and without the count the value would
    // end at the NUL.
    const std::pair<QByteArray, QByteArray> headers[] = {
        {"Authorization", "Bearer abc\r\nX-Injected: yes"},
        {"Authorization", "Bearer abc\nX-Injected: yes"},
        {"Authorization", "Bearer abc\rX-Injected: yes"},
        {"Authorization", QByteArray("Bearer abc\0def", 14)},
        {"Authorization", "Bearer abc\x01"},
        {"Authorization", "Bearer abc\x7f"},
        {"X-Injected: yes\r\nAuthorization", "Bearer abc"},
        {"Bad Name", "Bearer abc"},
        {"Bad:Name", "Bearer abc"},
        {"", "Bearer abc"},
    };
    TestHttpServer server(routes);
    for (const auto& header : headers) {
        // Percent-encoded, so that control characters show up legibly in a failure message.
        SCOPED_TRACE(testing::Message() << '"' << header.first.toPercentEncoding().constData() << "\": \""
                                        << header.second.toPercentEncoding().constData() << '"');
        auto sent = request(server.url("/device"), "DELETE");
        // The bad header comes after a good one, so checking only the first would not be enough.
        sent.headers = {{"Accept", "application/json"}, header};
        const auto error = send(sent).errorAs<URLError>();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->urlCode(), C::unknown);
        // Error text may end up on screen or in a log, so it must not repeat any part of the
        // header, which can hold a credential.
        EXPECT_FALSE(error->localizedDescription().contains(u"abc"));
        EXPECT_FALSE(error->localizedDescription().contains(u"Injected"));
    }
    // A good request after them is the first thing the server sees.
    EXPECT_TRUE(send(request(server.url("/ok"))).value);
    EXPECT_TRUE(allClosed(server));
    // Only the good request connected: the bad headers were refused before any connection was
    // opened, not merely before sending.
    EXPECT_EQ(server.connectionsAccepted, 1);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].target, "/ok");
}

// Each transport failure becomes the URL error that decides what the user reads. Failures a
// loopback socket can show are made with one; the others come as libcurl reports them.
TEST(CurlHttpSession, MapsEachTransportFailure)
{
    // A failure made with a real request. The greeting is set only in the TLS row, where plain
    // text reaches a client that expects a handshake.
    struct Loopback {
        QByteArray path;
        QByteArray scheme = "http";
        QByteArray greeting = {};
        double timeout = 10;
    };
    // A failure given straight to the mapping function, with no request made. The errno matters
    // because one curl code covers several causes: CURLE_COULDNT_CONNECT becomes
    // notConnectedToInternet with ENETUNREACH, cannotConnectToHost with EHOSTUNREACH and timedOut
    // with ETIMEDOUT.
    struct Library {
        CURLcode result;
        long osErrno = 0;
    };
    struct Row {
        const char* name;
        std::variant<Loopback, Library, quint16> failure; // a port: connect to it
        C code;
        bool cannotReach;
    };
    // The last column tells whether the user reads the general message that the panel cannot be
    // reached. It is true for a missing network, host, name or connection and for every time-out,
    // and false for lost connections, bad answers, TLS failures and refused or endless redirects.
    const Row rows[] = {
        {"connection refused", closedPort(), C::cannotConnectToHost, true},
        {"server never answers", Loopback{"/silent", "http", {}, 0.3}, C::timedOut, true},
        {"server resets", Loopback{"/reset"}, C::networkConnectionLost, false},
        {"server closes unanswered", Loopback{"/close"}, C::networkConnectionLost, false},
        {"server answers garbage", Loopback{"/garbage"}, C::badServerResponse, false},
        {"server closes mid-body", Loopback{"/close-mid-body"}, C::networkConnectionLost, false},
        {"redirect to another scheme", Loopback{"/to-ftp"}, C::unsupportedURL, false},
        {"TLS handshake with a plain server", Loopback{"/ok", "https", "HTTP/1.1 400 Bad Request\r\n\r\n"},
         C::secureConnectionFailed, false},
        {"network unreachable", Library{CURLE_COULDNT_CONNECT, ENETUNREACH}, C::notConnectedToInternet, true},
        {"network down", Library{CURLE_COULDNT_CONNECT, ENETDOWN}, C::notConnectedToInternet, true},
        {"no route to host", Library{CURLE_COULDNT_CONNECT, EHOSTUNREACH}, C::cannotConnectToHost, true},
        {"host down", Library{CURLE_COULDNT_CONNECT, EHOSTDOWN}, C::cannotConnectToHost, true},
        {"connect timed out", Library{CURLE_COULDNT_CONNECT, ETIMEDOUT}, C::timedOut, true},
        {"host name not found", Library{CURLE_COULDNT_RESOLVE_HOST}, C::cannotFindHost, true},
        {"proxy name not found", Library{CURLE_COULDNT_RESOLVE_PROXY}, C::cannotFindHost, true},
        {"transfer timed out", Library{CURLE_OPERATION_TIMEDOUT}, C::timedOut, true},
        {"certificate not trusted", Library{CURLE_PEER_FAILED_VERIFICATION}, C::secureConnectionFailed,
         false},
        {"TLS handshake failed", Library{CURLE_SSL_CONNECT_ERROR}, C::secureConnectionFailed, false},
        {"connection lost while sending", Library{CURLE_SEND_ERROR, EPIPE}, C::networkConnectionLost, false},
        {"too many redirects", Library{CURLE_TOO_MANY_REDIRECTS}, C::httpTooManyRedirects, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<C> code;
        // The type held by the variant decides how the failure is produced; all three ways end in
        // a code, so the checks below are shared.
        if (const auto* library = std::get_if<Library>(&row.failure)) {
            code = curlURLErrorCode(library->result, library->osErrno);
        } else if (const auto* port = std::get_if<quint16>(&row.failure)) {
            code = failureCode(send(request("http://127.0.0.1:" + QByteArray::number(*port) + "/")));
        } else {
            const auto& loopback = std::get<Loopback>(row.failure);
            TestHttpServer server(routes);
            // Has to be set before the request goes out, since it applies to the connection that
            // the request opens.
            server.greeting = loopback.greeting;
            code = failureCode(
                send(request(server.url(loopback.path, loopback.scheme), "GET", loopback.timeout)));
        }
        // An assertion, because the code is dereferenced next and is empty if the request
        // succeeded or failed in another way.
        ASSERT_EQ(code, row.code);
        const auto message = AppModel::userMessage(URLError(*code));
        EXPECT_EQ(message == AppModel::cannotReachPanel(), row.cannotReach) << message.toStdString();
    }
}

TEST(CurlHttpSession, ATimeOutRunsInFull)
{
    // A time-out shortened to whole milliseconds ends less than one early, which the delivery of
    // the failure often hides; a short one that is not a whole number, sent many times, shows it.
    std::vector<double> timeouts{0.05, 0.1009, 0.25, 1.0};
    // Cut to whole milliseconds, 0.0109 s would be 10 ms, which is 0.9 ms short of the 10,900,000
    // ns checked below.
    timeouts.insert(timeouts.end(), 30, 0.0109);
    TestHttpServer server(routes);
    for (const double seconds : timeouts) {
        SCOPED_TRACE(seconds);
        // Started before the send, so the measured time includes all overhead and can only come
        // out too long. That is why only a lower bound is checked: a busy machine may add any
        // delay.
        QElapsedTimer clock;
        clock.start();
        const auto result = send(request(server.url("/silent"), "GET", seconds));
        const auto elapsed = clock.nsecsElapsed();
        EXPECT_EQ(failureCode(result), C::timedOut);
        EXPECT_GE(elapsed, qint64(seconds * 1e9));
    }
    // Each time-out was the server's silence on a connection of its own. The count is of
    // connections, not requests: on a busy machine a short time-out can end before the server
    // has read the request that came with it.
    ASSERT_TRUE(allClosed(server));
    // Four different time-outs and thirty equal ones make 34 connections. One more would mean that
    // a time-out had been followed by another try.
    EXPECT_EQ(server.connectionsAccepted, int(timeouts.size()));
}

// Two lengths that differ leave it open where the answer ends; one length repeated does not.
TEST(CurlHttpSession, AnAnswerWithTwoDifferentLengthsIsBad)
{
    // The body "abcd" has length 4, which the server declares first. A second header of "2"
    // differs from it, and "4, 2" differs within one header; "4" and "4, 4" only repeat it, so the
    // answer stands.
    const std::pair<QByteArray, std::optional<C>> cases[] = {
        {"2", C::badServerResponse},
        {"4,%202", C::badServerResponse},
        {"4", std::nullopt},
        {"4,%204", std::nullopt},
    };
    TestHttpServer server(routes);
    for (const auto& [second, failure] : cases) {
        for (const QByteArray method : {"GET", "DELETE"}) {
            SCOPED_TRACE(testing::Message() << method.constData() << " " << second.constData());
            const auto result = send(request(server.url("/also-length/" + second), method));
            EXPECT_EQ(failureCode(result), failure);
            // Accepting the repeated length must also leave the body whole.
            if (!failure) {
                ASSERT_TRUE(result.value);
                EXPECT_EQ(result.value->body, "abcd");
            }
        }
    }
}

TEST(CurlHttpSession, LimitsTheBodyOfAnAnswer)
{
    constexpr auto limit = CurlHttpSession::maxBodyBytes;
    ASSERT_EQ(limit, 1024 * 1024);
    // The limit is inclusive: 1,048,576 bytes pass and 1,048,577 fail. Each side of it is tried
    // with both paths, because a check of the declared length alone would miss an answer that
    // declares none. The last row goes far beyond the limit.
    const std::tuple<const char*, qsizetype, std::optional<C>> cases[] = {
        {"/sized/", limit, std::nullopt},
        {"/unsized/", limit, std::nullopt},
        {"/sized/", limit + 1, C::dataLengthExceedsMaximum},
        {"/unsized/", limit + 1, C::dataLengthExceedsMaximum},
        {"/unsized/", 16 * limit, C::dataLengthExceedsMaximum},
    };
    TestHttpServer server(routes);
    for (const auto& [path, size, failure] : cases) {
        SCOPED_TRACE(testing::Message() << path << size);
        const auto result = send(request(server.url(path + QByteArray::number(size))));
        EXPECT_EQ(failureCode(result), failure);
        if (!failure) {
            ASSERT_TRUE(result.value);
            EXPECT_EQ(result.value->body.size(), size);
        }
    }
}

TEST(CurlHttpSession, CancellationEndsTheRequestAtOnce)
{
    TestHttpServer server(routes);
    // One server serves both passes, so requests are counted from the start of each.
    for (const bool onTheWire : {false, true}) {
        SCOPED_TRACE(onTheWire ? "waiting for the answer" : "before connecting");
        const auto requestsBefore = server.requests.size();
        CancelSource source;
        // The timer fires only when the event loop runs, which is inside the send below, so the
        // cancellation always meets a request that has already been started.
        QTimer::singleShot(0, [&] {
            // In the second pass, cancelling waits until the server has read the request. If it
            // never arrives, the test is marked as failed but still cancels, so it does not sit
            // out the 30 seconds.
            if (onTheWire && !waitUntil([&] { return server.requests.size() > requestsBefore; }))
                ADD_FAILURE() << "the request never arrived";
            source.cancel();
        });
        const auto result = send(request(server.url("/silent"), "POST", 30), source.token());
        EXPECT_TRUE(result.errorAs<CancellationError>());
        // Cancelling must also close the connection; the server never answers this path, so
        // nothing else would end it soon.
        EXPECT_TRUE(allClosed(server));
        EXPECT_EQ(server.requests.size() - requestsBefore, onTheWire ? 1 : 0);
    }
}

TEST(CurlHttpSession, AlreadyCancelledSendsNothing)
{
    TestHttpServer server(routes);
    CancelSource source;
    source.cancel();
    EXPECT_TRUE(send(request(server.url("/ok")), source.token()).errorAs<CancellationError>());
    // The ordinary request shows that the session still works and gives the count below something
    // to find: had the cancelled one connected, there would be two connections.
    EXPECT_TRUE(send(request(server.url("/ok"))).value);
    EXPECT_EQ(server.connectionsAccepted, 1);
}

namespace {

// A certificate authority made for one test, and a certificate it signed for 127.0.0.1.
struct TestAuthority {
    TestAuthority()
    {
        // A failure here is recorded but does not stop the constructor, so whoever creates this
        // must check for failures before using the files.
        const auto openssl = [this](const QStringList& arguments) {
            QProcess process;
            process.setWorkingDirectory(folder.path());
            process.start(QStringLiteral("openssl"), arguments);
            const bool ran = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
                             process.exitCode() == 0;
            EXPECT_TRUE(ran) << "openssl " << arguments.join(u' ').toStdString() << ": "
                             << process.readAllStandardError().toStdString();
        };
        QFile extensions(folder.filePath(QStringLiteral("server.ext")));
        EXPECT_TRUE(extensions.open(QIODevice::WriteOnly));
        extensions.write("subjectAltName=IP:127.0.0.1\n");
        // Closing writes out the buffered text; openssl reads the file in the last step.
        extensions.close();
        // -nodes leaves the keys unencrypted, so openssl does not stop to ask for a passphrase.
        const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        // With -x509 the result is a self-signed certificate rather than a request for one. This
        // is the authority, and it has to exist before the last step can sign with it.
        openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                            QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("1"),
                            QStringLiteral("-subj"), QStringLiteral("/CN=Tarvelock test authority")});
        // Without -x509 this makes the server's key and only a request, still to be signed.
        openssl(QStringList{QStringLiteral("req")} + ec +
                QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                            QStringLiteral("server.csr"), QStringLiteral("-subj"),
                            QStringLiteral("/CN=127.0.0.1")});
        // The extensions are named here because signing does not take them over from the request
        // by default. -CAcreateserial makes the serial number file, as a new authority has none.
        openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                 QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                 QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                 QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-extfile"),
                 QStringLiteral("server.ext"), QStringLiteral("-out"), QStringLiteral("server.pem")});
    }

    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // The folder and the keys in it are deleted along with this object, so it must outlive every
    // server and session that was given one of its files.
    QTemporaryDir folder;
};

} // namespace

// Over https a redirect is followed to https only: a redirect to plain http would send the
// request, and whatever it carries, in clear text.
TEST(CurlHttpSession, AnHttpsRequestIsNeverRedirectedToPlainHttp)
{
    TestAuthority authority;
    // A constructor cannot end the test with an assertion, so a failed openssl step is caught
    // here.
    ASSERT_FALSE(testing::Test::HasFailure());
    TestHttpServer plain(routes);
    // Declared before it is filled because the handler refers to the server itself: its port is
    // known only once it runs, and no request arrives before then. The plain server is declared
    // earlier and so outlives the handler that uses it.
    std::unique_ptr<TestHttpServer> secure;
    secure = std::make_unique<TestHttpServer>(
        [&](const TestHttpServer::Request& request) -> TestHttpServer::Answer {
            if (request.target == "/to-plain")
                return Response{302, {{"Location", plain.url("/ok")}}, {}};
            if (request.target == "/to-secure")
                return Response{302, {{"Location", secure->url("/ok", "https")}}, {}};
            return routes(request);
        },
        authority.file("server.pem"), authority.file("server.key"));
    // A separate session, given the test authority's certificate, so the shared one stays as it is
    // for the other tests.
    CurlHttpSession trusting(authority.file("ca.pem").toLocal8Bit());

    // Proves that certificate and trust work, so the failures further down cannot be blamed on the
    // setup.
    const auto direct = runTask(trusting.send(request(secure->url("/ok", "https")), {}));
    ASSERT_TRUE(direct.value) << "the test authority is not trusted";
    EXPECT_EQ(direct.value->response->statusCode, 200);
    // A redirect from https to https is followed, so the refusal below is about the scheme and not
    // about redirects as such.
    const auto toSecure = runTask(trusting.send(request(secure->url("/to-secure", "https")), {}));
    ASSERT_TRUE(toSecure.value);
    EXPECT_EQ(toSecure.value->body, R"({"ok":true})");

    const auto toPlain = runTask(trusting.send(request(secure->url("/to-plain", "https")), {}));
    EXPECT_EQ(failureCode(toPlain), C::unsupportedURL);
    // The error alone would not be enough: the redirect must be refused before anything reaches
    // the plain server.
    EXPECT_TRUE(plain.requests.isEmpty());

    // The authority is this session's alone.
    EXPECT_EQ(failureCode(send(request(secure->url("/ok", "https")))), C::secureConnectionFailed);
}

TEST(CurlHttpSession, RefusesURLsItCannotSend)
{
    // A complete URL with a scheme other than http or https is unsupported; one without a scheme
    // or without a host is malformed. No server is needed, as none of them may get as far as a
    // connection.
    const std::pair<QByteArray, C> cases[] = {
        {"data:text/plain,hello", C::unsupportedURL},
        {"file:///etc/hostname", C::unsupportedURL},
        {"ftp://127.0.0.1/", C::unsupportedURL},
        {"/relative", C::badURL},
        {"http:///no-host", C::badURL},
    };
    for (const auto& [url, code] : cases)
        EXPECT_EQ(failureCode(send(request(url))), code) << url.toStdString();
}
