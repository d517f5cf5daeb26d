#pragma once

#include "tools/devpanel/HttpConnection.h"

#include <QObject>
#include <QTcpServer>

#include <map>

namespace tarvelock::devpanel {

// An HTTP/1.1 server on the loopback address: it routes each request by its path and method
// to a handler, which answers at once or later through its reply. A path it does not serve,
// or a method a path does not take, is answered by the missing handler.
class LocalHttpServer : public QObject {
    Q_OBJECT

public:
    using Handler = HttpConnection::Handler;

    explicit LocalHttpServer(HttpLimits limits, QObject* parent = nullptr);

    // The port it listens on at 127.0.0.1 (0 picks one), or 0 when it cannot.
    quint16 listen(quint16 port);
    void route(const QByteArray& method, const QString& path, Handler handler);
    void setMissingHandler(Handler handler) { m_missing = std::move(handler); }

private:
    // The open connections it serves at most: the limit, and half of what the open-file
    // limit leaves.
    int connectionCap() const;
    void accept();
    void dispatch(const HttpRequest& request, HttpConnection::Reply reply);

    HttpLimits m_limits;
    QTcpServer m_server;
    std::map<std::pair<QString, QByteArray>, Handler> m_routes;
    Handler m_missing;
    int m_cap;
    int m_open = 0;
};

} // namespace tarvelock::devpanel
