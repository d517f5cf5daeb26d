/*
 * Accepts loopback connections, cuts the incoming bytes into HTTP requests and hands them to the
 * test's handler, whose result decides whether a proper response or a deliberate fault goes out.
 * Bytes flow from a socket's readyRead through serve(), which records the request before it calls
 * the handler, to answer(), which writes to the same socket. Each connection has its own buffer
 * and its own closed flag, kept alive by the lambdas connected to the socket. The work is driven
 * by Qt signals, so the server makes progress only while its thread runs an event loop.
 */
#include "tests/panel/TestHttpServer.h"

#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>

#include <sys/socket.h>

namespace tarvelock::test {

namespace {

const char* phrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

// Closing with a zero linger time sends a reset instead of the orderly end.
void reset(QTcpSocket* socket)
{
    // The option has to be set while the descriptor is still open; abort() closes it, and the zero
    // linger time acts at that close.
    const linger immediately{1, 0};
    setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediately, sizeof immediately);
    socket->abort();
}

} // namespace

TestHttpServer::TestHttpServer(Handler handler)
    : m_handler(std::move(handler))
    , m_server(std::make_unique<QTcpServer>())
{
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &TestHttpServer::accept);
    m_server->listen(QHostAddress::LocalHost, 0);
}

TestHttpServer::TestHttpServer(Handler handler, const QString& certificateFile, const QString& keyFile)
    : m_handler(std::move(handler))
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(QSslCertificate::fromPath(certificateFile));
    QFile key(keyFile);
    key.open(QIODevice::ReadOnly);
    // The key is read as an elliptic-curve key, so the PEM file has to hold one of that kind.
    configuration.setPrivateKey(QSslKey(&key, QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    m_server = std::move(server);
    // QSslServer queues a connection once its TLS handshake is done, so accept() gets sockets
    // ready for plain reads and writes, and a failed handshake is not counted as accepted.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &TestHttpServer::accept);
    m_server->listen(QHostAddress::LocalHost, 0);
}

QByteArray TestHttpServer::url(const QByteArray& path, const QByteArray& scheme) const
{
    return scheme + "://127.0.0.1:" + QByteArray::number(port()) + path;
}

void TestHttpServer::closeConnections()
{
    // accept() makes the sockets children of this object, which is how they are found here.
    for (auto* socket : findChildren<QTcpSocket*>())
        socket->disconnectFromHost();
}

void TestHttpServer::accept()
{
    while (auto* socket = m_server->nextPendingConnection()) {
        ++connectionsAccepted;
        socket->setParent(this);
        auto buffer = std::make_shared<QByteArray>();
        // A reset from the client may end the connection with an error and no disconnected
        // signal, or with both; it counts once.
        auto ended = [this, socket, counted = std::make_shared<bool>(false)] {
            // An error can be reported before the socket is fully down; that call is ignored and
            // the later disconnected signal does the counting. The flag is shared because each of
            // the two signal connections holds its own copy of the lambda.
            if (*counted || socket->state() != QAbstractSocket::UnconnectedState)
                return;
            *counted = true;
            ++connectionsClosed;
            // This runs inside one of the socket's own signals, so the deletion has to wait for
            // the event loop.
            socket->deleteLater();
        };
        connect(socket, &QTcpSocket::disconnected, this, ended);
        connect(socket, &QTcpSocket::errorOccurred, this, ended);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] { serve(socket, *buffer); });
        if (!greeting.isEmpty())
            socket->write(greeting);
    }
}

void TestHttpServer::serve(QTcpSocket* socket, QByteArray& buffer)
{
    // One read may bring half a request or several, so the buffer outlives the call and the loop
    // takes out as many whole requests as it holds.
    buffer.append(socket->readAll());
    for (;;) {
        const auto headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        Request request;
        const auto lines = buffer.left(headEnd).split('\n');
        const auto start = lines.front().trimmed().split(' ');
        request.method = start.value(0);
        request.target = start.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const auto colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        const auto length = request.headers.value("content-length", "0").toLongLong();
        // With headEnd at 50 and a length of 10, the request is complete at 64 bytes. Until then
        // nothing is removed or recorded, and the head is parsed afresh on the next read.
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);
        requests.append(request);
        answer(socket, m_handler(request));
        // Once the answer has begun to close the connection, requests still in the buffer are left
        // unserved.
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

void TestHttpServer::answer(QTcpSocket* socket, const Answer& answer)
{
    if (const auto* misbehaviour = std::get_if<Misbehaviour>(&answer)) {
        switch (*misbehaviour) {
        case Misbehaviour::neverAnswer:
            return;
        case Misbehaviour::closeUnanswered:
            socket->disconnectFromHost();
            return;
        case Misbehaviour::resetUnanswered:
            reset(socket);
            return;
        case Misbehaviour::answerGarbage:
            socket->write("\x16\x03\x01 this is not HTTP at all\r\n\r\n");
            return;
        case Misbehaviour::resetMidBody:
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
            // abort() throws away what Qt still has queued, so the head and the 10 of 100 promised
            // bytes are pushed to the system first.
            socket->flush();
            reset(socket);
            return;
        case Misbehaviour::closeMidBody:
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
            socket->disconnectFromHost();
            return;
        }
    }
    const auto& response = std::get<Response>(answer);
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(response.status) + " " + phrase(response.status) + "\r\n";
    if (response.declaresLength)
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    else
        out += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n" + response.body;
    socket->write(out);
    // The close marks the end of the body; disconnectFromHost() first sends what is still queued.
    if (!response.declaresLength)
        socket->disconnectFromHost();
}

} // namespace tarvelock::test
