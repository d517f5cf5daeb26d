#include "TarvelockApp/Shell/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace tarvelock {

namespace {

constexpr int answerTimeoutMs = 1000;

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

QString SingleInstance::defaultSocketPath()
{
    const auto runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(QStringLiteral("tarvelock.socket"));
    return QDir::temp().filePath(QStringLiteral("tarvelock-%1.socket").arg(::getuid()));
}

bool SingleInstance::claim()
{
    if (askRunning())
        return false;
    // Nobody answered, so a socket file left there belongs to a client that ended.
    QLocalServer::removeServer(m_socketPath);
    if (m_server->listen(m_socketPath))
        return true;
    // Another client may have started listening in between.
    if (askRunning())
        return false;
    // Without the socket this client still runs; a later one then starts a second tray item.
    return true;
}

bool SingleInstance::askRunning()
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(answerTimeoutMs))
        return false;
    socket.write(openPanelRequest);
    if (!socket.waitForBytesWritten(answerTimeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::accept()
{
    while (auto* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine(64) == openPanelRequest)
                Q_EMIT openPanelRequested();
            socket->disconnectFromServer();
        });
        // The request may have arrived with the connection.
        if (socket->bytesAvailable() > 0)
            Q_EMIT socket->readyRead();
    }
}

} // namespace tarvelock
