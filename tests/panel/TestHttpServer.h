#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>

#include <functional>
#include <memory>
#include <utility>
#include <variant>

class QTcpSocket;

namespace tarvelock::test {

// A small HTTP/1.1 server on 127.0.0.1 and a port of the system's choosing. It answers each
// request with its handler, or misbehaves as the handler says, and counts the connections and
// requests that reach it, so a test can see what went out on the wire.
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
        // Without a declared length the body ends when the server closes the connection.
        bool declaresLength = true;
    };

    // What the server can do to a request instead of answering it.
    enum class Misbehaviour {
        neverAnswer,     // keeps the connection open without a word
        closeUnanswered, // closes the connection at once
        resetUnanswered, // resets the connection at once
        answerGarbage,   // writes bytes that are not HTTP and keeps the connection open
        resetMidBody,    // sends a head and part of the body, then resets the connection
        closeMidBody,    // sends a head and part of the body, then closes the connection
    };

    using Answer = std::variant<Response, Misbehaviour>;
    using Handler = std::function<Answer(const Request&)>;

    explicit TestHttpServer(Handler handler);
    // Speaks https with the certificate and key given, in PEM files.
    TestHttpServer(Handler handler, const QString& certificateFile, const QString& keyFile);

    quint16 port() const { return m_server->serverPort(); }
    QByteArray url(const QByteArray& path, const QByteArray& scheme = "http") const;

    // Closes every open connection, as a server does with kept-alive ones after its idle time.
    void closeConnections();

    // Written to every connection as soon as it is accepted, before any request.
    QByteArray greeting;

    QList<Request> requests;
    int connectionsAccepted = 0;
    int connectionsClosed = 0;

private:
    void accept();
    void serve(QTcpSocket* socket, QByteArray& buffer);
    void answer(QTcpSocket* socket, const Answer& answer);

    Handler m_handler;
    std::unique_ptr<QTcpServer> m_server;
};

} // namespace tarvelock::test
