#pragma once

#include "tools/devpanel/HttpAnswer.h"
#include "tools/devpanel/HttpRequest.h"

#include <QByteArray>
#include <QObject>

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

private:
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
};

} // namespace tarvelock::devpanel
