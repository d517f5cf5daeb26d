#include "tools/devpanel/LocalHttpServer.h"

#include "tests/support/WaitUntil.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tarvelock::devpanel {
namespace {

// Short bounds, so that each wait costs the test a fraction of a second.
constexpr HttpLimits shortLimits{.headerBytes = 16 * 1024,
                                 .bodyBytes = 64 * 1024,
                                 .headMs = 300,
                                 .bodyMs = 300,
                                 .idleMs = 300,
                                 .lingerMs = 2000,
                                 .connections = 3};

const QByteArray getTerms = "GET /terms HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// One client connection and everything the server wrote to it.
struct Client {
    explicit Client(quint16 port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        QObject::connect(&socket, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError)
                closed = true;
            else
                failed = true;
        });
        socket.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(socket.waitForConnected(5000)) << socket.errorString().toStdString();
    }

    // The status of each answer received so far.
    QList<int> statuses() const
    {
        QList<int> found;
        for (qsizetype at = received.indexOf("HTTP/1.1 "); at >= 0;
             at = received.indexOf("HTTP/1.1 ", at + 1))
            found.append(received.mid(at + 9, 3).toInt());
        return found;
    }

    QTcpSocket socket;
    QByteArray received;
    // Qt reports a reset as the remote end closing, so a lost answer shows in `received` only.
    bool closed = false;
    bool failed = false;
};

class LocalHttpServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        server.route("GET", QStringLiteral("/terms"),
                     [](const HttpRequest&, HttpConnection::Reply reply) { reply(HttpAnswer::empty(204)); });
        port = server.listen(0);
        ASSERT_NE(port, 0);
    }

    LocalHttpServer server{shortLimits};
    quint16 port = 0;
};

// A client that keeps the connection without ever finishing a request is let go, with an
// answer that says why where one was begun.
TEST_F(LocalHttpServerTest, ARequestThatDoesNotArriveInTimeEndsItsConnection)
{
    struct Row {
        const char* name;
        QByteArray sent;
        QList<int> statuses;
    };
    const Row rows[] = {
        {"a head that stalls", "GET /terms HTTP/1.1\r\nHo", {408}},
        {"a body that stalls",
         "POST /terms HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10\r\n\r\nabc",
         {408}},
        {"idle after an answer", getTerms, {204}},
        {"idle from the start", {}, {}},
        {"lines that end in a bare LF", "GET /terms HTTP/1.1\nHost: 127.0.0.1\n\n", {400}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Client client(port);
        client.socket.write(row.sent);
        ASSERT_TRUE(test::waitUntil([&] { return client.closed; }, 5000));
        EXPECT_EQ(client.statuses(), row.statuses) << client.received.toStdString();
        EXPECT_FALSE(client.failed) << client.socket.errorString().toStdString();
    }
}

// A client that sends one byte at a time never stretches the time its head may take.
TEST_F(LocalHttpServerTest, AHeadSentByteByByteStillEndsAtItsTime)
{
    Client client(port);
    const QByteArray head = "GET /terms HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + QByteArray(200, 'x');
    qsizetype sent = 0;
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, [&] {
        if (sent < head.size())
            client.socket.write(head.mid(sent++, 1));
    });
    drip.start(20);
    ASSERT_TRUE(test::waitUntil([&] { return client.closed; }, 5000));
    EXPECT_LT(sent, head.size()) << "the whole head arrived before the time was up";
    EXPECT_EQ(client.statuses(), QList<int>{408});
}

TEST_F(LocalHttpServerTest, PastItsConnectionsTheServerAnswersBusyAndServesAgainOnceOneCloses)
{
    std::vector<std::unique_ptr<Client>> held;
    for (int i = 0; i < shortLimits.connections; ++i) {
        held.push_back(std::make_unique<Client>(port));
        held.back()->socket.write(getTerms);
        ASSERT_TRUE(test::waitUntil([&] { return held.back()->statuses() == QList<int>{204}; }));
        // Each asks again now and then, so none is let go as idle.
    }
    QTimer keepAlive;
    QObject::connect(&keepAlive, &QTimer::timeout, [&] {
        for (const auto& client : held)
            client->socket.write(getTerms);
    });
    keepAlive.start(100);

    Client refused(port);
    refused.socket.write(getTerms);
    ASSERT_TRUE(test::waitUntil([&] { return refused.closed; }));
    EXPECT_EQ(refused.statuses(), QList<int>{503});
    for (const auto& client : held)
        EXPECT_FALSE(client->closed);

    // The server hears of the close in a moment; a client that comes before may still be busy.
    held.front()->socket.disconnectFromHost();
    held.erase(held.begin());
    QList<int> statuses;
    for (int attempt = 0; attempt < 20 && statuses != QList<int>{204}; ++attempt) {
        Client again(port);
        again.socket.write(getTerms);
        ASSERT_TRUE(test::waitUntil([&] { return !again.statuses().isEmpty(); }));
        statuses = again.statuses();
    }
    EXPECT_EQ(statuses, QList<int>{204});
}

// The refusal of an oversized request reaches a client that is still sending its body, and
// neither a reset nor a body that goes on for ever keeps it from its answer.
TEST_F(LocalHttpServerTest, ARefusalReachesAClientStillSending)
{
    struct Row {
        const char* name;
        QByteArray head;
        int status;
    };
    const Row rows[] = {
        {"a body over the limit",
         "POST /terms HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4194304\r\n\r\n", 413},
        {"headers over the limit",
         "POST /terms HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + QByteArray(32 * 1024, 'x') + "\r\n\r\n",
         431},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Client client(port);
        client.socket.write(row.head);
        const QByteArray chunk(64 * 1024, 'y');
        // Keeps sending while the server is still reading, as a client streaming its body does.
        QTimer pump;
        QObject::connect(&pump, &QTimer::timeout, [&] {
            if (client.socket.bytesToWrite() < 256 * 1024)
                client.socket.write(chunk);
        });
        pump.start(0);
        ASSERT_TRUE(test::waitUntil([&] { return !client.statuses().isEmpty() || client.failed; }, 5000));
        pump.stop();
        EXPECT_EQ(client.statuses(), QList<int>{row.status});
        EXPECT_FALSE(client.failed) << client.socket.errorString().toStdString();
    }
}

} // namespace
} // namespace tarvelock::devpanel
