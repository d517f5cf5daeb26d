/*
 * Accepts loopback connections, gives each its own HttpConnection, and passes their requests to
 * handlers found by exact path and method. The number served at once is fixed at construction from
 * the configured limit and the process's file limit. Connections past it still get an object, but
 * one that only refuses.
 */
#include "tools/devpanel/LocalHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include <sys/resource.h>

namespace tarvelock::devpanel {

LocalHttpServer::LocalHttpServer(HttpLimits limits, QObject* parent)
    : QObject(parent)
    , m_limits(limits)
    , m_cap(connectionCap())
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
    // Out of files the server stops accepting; it starts again once some may be free.
    connect(&m_server, &QTcpServer::acceptError, this,
            [this] { QTimer::singleShot(100, this, [this] { m_server.resumeAccepting(); }); });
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

int LocalHttpServer::connectionCap() const
{
    // Every connection holds a file; the ones past the cap need one each for their 503 too,
    // and the Panel its own files besides.
    constexpr rlim_t reserve = 64;
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
        return m_limits.connections;
    // A limit of 256 files gives (256 - 64) / 2 = 96 connections; at 128 or below the result is 1,
    // which also keeps the unsigned subtraction from wrapping.
    const rlim_t room = files.rlim_cur > 2 * reserve ? (files.rlim_cur - reserve) / 2 : 1;
    return int(std::min<rlim_t>(rlim_t(m_limits.connections), room));
}

void LocalHttpServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        if (m_open >= m_cap) {
            auto* busy = new HttpConnection(
                socket, m_limits, [](const HttpRequest&, HttpConnection::Reply) {}, this);
            busy->refuseAsBusy();
            continue;
        }
        auto* connection = new HttpConnection(
            socket, m_limits,
            [this](const HttpRequest& request, HttpConnection::Reply reply) {
                dispatch(request, std::move(reply));
            },
            this);
        ++m_open;
        // The connection deletes itself through deleteLater, so this cannot run before the
        // increment above, even if the socket closes during construction. Busy connections are not
        // counted.
        connect(connection, &QObject::destroyed, this, [this] { --m_open; });
    }
}

void LocalHttpServer::dispatch(const HttpRequest& request, HttpConnection::Reply reply)
{
    // A known path with another method counts as not found, just like an unknown path.
    const auto found = m_routes.find({request.path, request.method});
    if (found != m_routes.end())
        found->second(request, std::move(reply));
    else if (m_missing)
        m_missing(request, std::move(reply));
    else
        reply(HttpAnswer::empty(404));
}

} // namespace tarvelock::devpanel
