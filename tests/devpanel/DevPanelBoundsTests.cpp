/*
 * Checks how the development Panel frames HTTP on a raw socket and how it limits what it reads and
 * keeps. Hand-written request bytes go out through exchange(), which collects the replies with
 * takeAnswers(), so requests can be malformed or pipelined in ways a normal HTTP client would not
 * send. Each test fills in the fixture's options before it calls startServer(), then compares
 * statuses, bodies and whether the connection was closed. The last test uses the fixture's
 * ordinary client instead, because it is about the cap on stored events.
 */
#include "PanelClientFixture.h"

#include "tests/support/WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>

#include <gmock/gmock.h>

namespace tarvelock::devpanel {
namespace {

using Operation = DevPanelOptions::Operation;

// One parsed reply. `headers` still includes the status line but not the blank line that ends the
// block.
struct RawAnswer {
    int status = 0;
    QByteArray headers;
    QByteArray body;
};

// What the Panel wrote back on one connection for bytes sent as they are.
struct RawExchange {
    QList<RawAnswer> answers;
    // True only when the peer ended the connection before exchange() stopped watching.
    bool closed = false;
};

// Takes complete answers off the front of `buffer`.
void takeAnswers(QByteArray& buffer, QList<RawAnswer>& answers)
{
    for (;;) {
        // An incomplete answer stays in the buffer untouched, so the next readyRead can add to it
        // and the parse starts over from its first byte.
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        RawAnswer answer;
        answer.headers = buffer.left(end);
        // The status code follows "HTTP/1.1 ", which is nine characters, so "HTTP/1.1 204 No
        // Content" gives 204.
        answer.status = answer.headers.mid(9, 3).toInt();
        // Stays 0 when there is no Content-Length header, so such an answer ends at its blank
        // line.
        qsizetype length = 0;
        // Splitting on '\n' leaves a '\r' at the end of the lines, which trimmed() removes before
        // the number is read.
        for (const QByteArray& line : answer.headers.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        // The 4 is the "\r\n\r\n" between headers and body. With headers ending at 100 and a
        // length of 20, 124 bytes must be there.
        if (buffer.size() < end + 4 + length)
            return;
        answer.body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        answers.append(answer);
    }
}

// Sends `bytes` in one write and gathers replies until `answersExpected` have come or the peer
// closes. The handlers capture locals by reference, so they must be disconnected before the
// function returns.
RawExchange exchange(const QString& baseURL, const QByteArray& bytes, int answersExpected)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(QUrl(baseURL).port()));
    RawExchange result;
    QByteArray buffer;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        buffer += socket.readAll();
        takeAnswers(buffer, result.answers);
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] { result.closed = true; });
    socket.write(bytes);
    // A connection the Panel keeps open is given a moment more, so an extra answer would show.
    EXPECT_TRUE(test::waitUntil([&] { return result.closed || result.answers.size() >= answersExpected; }));
    // The result is ignored on purpose: running into the 200 ms limit is the normal outcome for a
    // connection that stays open.
    test::waitUntil([&] { return result.closed; }, 200);
    // Closing the socket on the way out is not the Panel's doing.
    QObject::disconnect(&socket, nullptr, nullptr, nullptr);
    return result;
}

// Content-Length is taken from the body, so several of these can be joined into one pipelined
// write.
QByteArray post(const char* path, const QByteArray& body)
{
    return "POST " + QByteArray(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

const QByteArray getTerms = "GET /terms HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

class DevPanelBoundsTest : public PanelClientFixture {};

// A slow answer holds back the quick ones behind it on the same connection.
TEST_F(DevPanelBoundsTest, AnswersInRequestOrderOnOneConnection)
{
    // The delay is limited to the sign-in start, so the other two requests would overtake it if
    // answers were sent as soon as they were ready.
    options.delayMilliseconds = 300;
    options.faultOperations = {Operation::startSignIn};
    startServer();
    const RawExchange result =
        exchange(server->baseURL(),
                 post("/api/v1/device-sign-ins", R"({"name":"a","os":"macos","app_version":"1"})") +
                     getTerms + post("/collect", R"({"event":"app_opened"})"),
                 3);
    // Must be an ASSERT, since the lines below index into the list.
    ASSERT_EQ(result.answers.size(), 3);
    EXPECT_EQ(result.answers[0].status, 200);
    EXPECT_TRUE(
        QJsonDocument::fromJson(result.answers[0].body).object().contains(QLatin1String("device_code")));
    EXPECT_EQ(result.answers[1].status, 200);
    EXPECT_THAT(result.answers[1].body.toStdString(), testing::HasSubstr("Terms"));
    EXPECT_EQ(result.answers[2].status, 204);
    EXPECT_FALSE(result.closed);
}

TEST_F(DevPanelBoundsTest, RefusesWhatItWillNotReadAndEndsTheConnection)
{
    options.maxBodyBytes = 1024;
    startServer();
    // The padding goes between the quotes of "pad". The text is 31 bytes long, so 993 letters
    // bring it to exactly 1024, the largest body allowed, and it is still valid JSON.
    QByteArray event = R"({"event":"app_opened","pad":""})";
    event.insert(event.size() - 2, QByteArray(1024 - event.size(), 'a'));
    ASSERT_EQ(event.size(), 1024);

    // `statuses` lists the expected answers in order, and its length tells exchange() how many to
    // wait for. In the Connection: close case a second request follows, and the single 200 shows
    // that it goes unanswered.
    const struct {
        const char* name;
        QByteArray bytes;
        QList<int> statuses;
        bool closed;
    } cases[] = {
        // No body follows: the answer comes from the headers alone.
        {"body over the limit",
         "POST /collect HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2147483648\r\n\r\n",
         {413},
         true},
        {"body at the limit", post("/collect", event), {204}, false},
        {"two equal Content-Length headers",
         "POST /collect HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\n{}",
         {400},
         true},
        {"a Content-Length list", "POST /collect HTTP/1.1\r\nContent-Length: 2, 2\r\n\r\n{}", {400}, true},
        {"a signed Content-Length", "POST /collect HTTP/1.1\r\nContent-Length: +2\r\n\r\n{}", {400}, true},
        {"a chunked body",
         "POST /collect HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
         {501},
         true},
        // Past the header limit with no end in sight; all of it is read, so the close is clean.
        {"headers over the limit",
         "GET /terms HTTP/1.1\r\nX-Filler: " + QByteArray(17'000, 'x'),
         {431},
         true},
        {"not an HTTP request", "hello there\r\n\r\n", {400}, true},
        {"a header without a name", "GET /terms HTTP/1.1\r\n: x\r\n\r\n", {400}, true},
        {"the answers before a refusal still come",
         getTerms + "POST /collect HTTP/1.1\r\nContent-Length: 5000\r\n\r\n",
         {200, 413},
         true},
        {"HTTP/1.0 ends after its answer", "GET /terms HTTP/1.0\r\n\r\n", {200}, true},
        {"Connection: close ends after its answer",
         "GET /terms HTTP/1.1\r\nConnection: close\r\n\r\n" + getTerms,
         {200},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RawExchange result = exchange(server->baseURL(), c.bytes, int(c.statuses.size()));
        QList<int> statuses;
        for (const RawAnswer& answer : result.answers)
            statuses.append(answer.status);
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(result.closed, c.closed);
    }
    // The cases share one server, so this also shows that none of the refused posts to /collect
    // left an event behind.
    EXPECT_EQ(server->collector().events().size(), 1) << "only the body at the limit was recorded";
}

TEST_F(DevPanelBoundsTest, UsageEventsAreCappedAndTheConsoleCountsTheDropped)
{
    // With room for three, e1 and e2 give way to e4 and e5. All five posts still get 204, so a
    // sender does not notice the drop.
    options.maxEvents = 3;
    startServer();
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(send("POST", QStringLiteral("/collect"),
                       QJsonDocument(QJsonObject{{"event", QStringLiteral("e%1").arg(i)}}).toJson())
                      .status,
                  204);
    }
    QStringList kept;
    for (const QJsonValue& event :
         QJsonDocument::fromJson(send("GET", QStringLiteral("/collect/events")).body).array())
        kept.append(event.toObject().value(QLatin1String("event")).toString());
    EXPECT_EQ(kept, (QStringList{QStringLiteral("e3"), QStringLiteral("e4"), QStringLiteral("e5")}));
    EXPECT_THAT(send("GET", QStringLiteral("/app")).body.toStdString(),
                testing::HasSubstr("Usage events kept: 3 of at most 3; dropped: 2."));
}

} // namespace
} // namespace tarvelock::devpanel
