#pragma once

#include "tools/devpanel/HttpAnswer.h"
#include "tools/devpanel/HttpRequest.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <optional>

class QTcpSocket;

namespace tarvelock::devpanel {

// What one connection accepts before it refuses a request.
struct HttpLimits {
    qsizetype headerBytes = 16 * 1024;
    qsizetype bodyBytes = 64 * 1024;
    // Requests read ahead of their answers on one connection.
    int pipelined = 16;
    // How long a request's line and headers, and then its body, may take to arrive, and how
    // long a connection may wait for the next request.
    int headMs = 10000;
    int bodyMs = 30000;
    int idleMs = 30000;
    // After its last answer a closing connection reads and drops what the client still sends,
    // for at most this long and this much, so that the client reads the answer instead of a
    // reset.
    int lingerMs = 2000;
    qint64 lingerBytes = 1024 * 1024;
    // Open connections; past them a connection is answered 503 and closed.
    int connections = 256;
};

// One client connection of the local Panel, speaking HTTP/1.1 with a Content-Length body or
// none. It reads no more than its limits allow: a body over the limit is refused with 413
// from its headers alone, before any of it is read. Answers go out in the order the requests
// came, however late each one is ready. A request it refuses ends the connection after the
// answers before it.
class HttpConnection : public QObject {
    Q_OBJECT

public:
    // Answers a request once, now or later; after the connection has gone it does nothing.
    using Reply = std::function<void(HttpAnswer)>;
    using Handler = std::function<void(const HttpRequest&, Reply)>;

    HttpConnection(QTcpSocket* socket, HttpLimits limits, Handler handler, QObject* parent = nullptr);

    // Answers the connection 503 at once and closes it: the server holds too many.
    void refuseAsBusy();

private:
    // What the connection waits for; each wait has its own time limit.
    enum class Wait { nextRequest, head, body, answers, lingering };

    struct Pending {
        std::optional<HttpAnswer> answer;
        bool close = false;
    };

    void readInput();
    // Takes one request off the front of the buffer; false when more bytes are needed first.
    bool takeRequest();
    // Queues an answer this connection gives by itself, and reads nothing more.
    void refuse(int status, const QByteArray& detail);
    void fulfil(quint64 sequence, HttpAnswer answer);
    void writeReady();
    void follow(Wait wait);
    void timeUp();
    // Shuts down writing once the answers are out, then drains what the client still sends.
    void linger();
    void drain();

    QTcpSocket* m_socket;
    HttpLimits m_limits;
    Handler m_handler;
    QByteArray m_buffer;
    std::deque<Pending> m_pending;
    // The sequence number of the request at the front of `m_pending`.
    quint64 m_firstSequence = 0;
    bool m_reading = true;
    bool m_inRead = false;
    // "100 Continue" was sent for the request being read.
    bool m_continued = false;
    Wait m_wait = Wait::answers;
    QTimer m_timer;
    bool m_closing = false;
    bool m_shutDown = false;
    qint64 m_drained = 0;
};

} // namespace tarvelock::devpanel
