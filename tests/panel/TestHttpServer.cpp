#include "tests/panel/TestHttpServer.h"

#include <QTcpSocket>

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

} // namespace

TestHttpServer::TestHttpServer(Handler handler)
    : m_handler(std::move(handler))
{
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::accept);
    m_server.listen(QHostAddress::LocalHost, 0);
}

QByteArray TestHttpServer::url(const QByteArray& path) const
{
    return "http://127.0.0.1:" + QByteArray::number(port()) + path;
}

void TestHttpServer::accept()
{
    while (auto* socket = m_server.nextPendingConnection()) {
        ++connectionsAccepted;
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            ++connectionsClosed;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            for (;;) {
                const auto headEnd = buffer->indexOf("\r\n\r\n");
                if (headEnd < 0)
                    return;
                Request request;
                const auto lines = buffer->left(headEnd).split('\n');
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
                if (buffer->size() < headEnd + 4 + length)
                    return;
                request.body = buffer->mid(headEnd + 4, length);
                buffer->remove(0, headEnd + 4 + length);
                requests.append(request);

                const auto response = m_handler(request);
                if (!response)
                    continue;
                QByteArray out = "HTTP/1.1 " + QByteArray::number(response->status) + " " +
                                 phrase(response->status) +
                                 "\r\nContent-Length: " + QByteArray::number(response->body.size()) + "\r\n";
                for (const auto& [name, value] : response->headers)
                    out += name + ": " + value + "\r\n";
                out += "\r\n" + response->body;
                socket->write(out);
            }
        });
    }
}

} // namespace tarvelock::test
