#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>

#include <functional>
#include <optional>
#include <utility>

namespace tarvelock::test {

// A small HTTP/1.1 server on 127.0.0.1 and a port of the system's choosing. It answers each
// request with its handler and keeps every request it read, so a test can see what went out
// on the wire.
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target;
        QMap<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;
    };

    struct Response {
        int status = 200;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
    };

    // No answer keeps the connection open without a word.
    using Handler = std::function<std::optional<Response>(const Request&)>;

    explicit TestHttpServer(Handler handler);

    quint16 port() const { return m_server.serverPort(); }
    QByteArray url(const QByteArray& path) const;

    QList<Request> requests;
    int connectionsAccepted = 0;
    int connectionsClosed = 0;

private:
    void accept();

    Handler m_handler;
    QTcpServer m_server;
};

} // namespace tarvelock::test
