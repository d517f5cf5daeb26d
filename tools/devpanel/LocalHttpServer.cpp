#include "tools/devpanel/LocalHttpServer.h"

#include <QTcpSocket>

namespace tarvelock::devpanel {

LocalHttpServer::LocalHttpServer(HttpLimits limits, QObject* parent)
    : QObject(parent)
    , m_limits(limits)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
}

quint16 LocalHttpServer::listen(quint16 port)
{
    if (!m_server.listen(QHostAddress::LocalHost, port))
        return 0;
    return m_server.serverPort();
}

void LocalHttpServer::route(const QByteArray& method, const QString& path, Handler handler)
{
    m_routes[{path, method}] = std::move(handler);
}

void LocalHttpServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        new HttpConnection(
            socket, m_limits,
            [this](const HttpRequest& request, HttpConnection::Reply reply) {
                dispatch(request, std::move(reply));
            },
            this);
    }
}

void LocalHttpServer::dispatch(const HttpRequest& request, HttpConnection::Reply reply)
{
    const auto found = m_routes.find({request.path, request.method});
    if (found != m_routes.end())
        found->second(request, std::move(reply));
    else if (m_missing)
        m_missing(request, std::move(reply));
    else
        reply(HttpAnswer::empty(404));
}

} // namespace tarvelock::devpanel
