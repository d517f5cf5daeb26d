#include "TarvelockApp/Shell/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarvelock {

namespace {

constexpr int answerTimeoutMs = 1000;
constexpr int backlog = 16;

// Whether the process at the other end of `fd` runs as this process's user.
bool peerIsThisUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

int openSpare()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// The address of the socket at `path`, or none when the path is too long for one.
std::optional<sockaddr_un> socketAddress(const QByteArray& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return address;
}

// A socket connected to the listener at `path` within `limitMs`, or minus the reason it is not.
int connectTo(const QByteArray& path, int limitMs)
{
    const auto address = socketAddress(path);
    if (!address)
        return -ENAMETOOLONG;
    // A blocking socket with a send time-out: when the listener's queue is full, the kernel
    // puts the connect to sleep until there is room or the time is up.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -errno;
    const timeval limit{limitMs / 1000, (limitMs % 1000) * 1000};
    int connected = ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (connected == 0) {
        do
            connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
        while (connected != 0 && errno == EINTR);
        if (connected == 0)
            return fd;
    }
    const int reason = errno;
    ::close(fd);
    return -reason;
}

} // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent)
    : QObject(parent)
    , m_folder(std::move(folder))
{
}

SingleInstance::~SingleInstance()
{
    for (QSocketNotifier* connection : std::as_const(m_connections)) {
        const int fd = int(connection->socket());
        delete connection;
        ::close(fd);
    }
    if (m_listener >= 0) {
        delete m_notifier;
        ::close(m_listener);
        QFile::remove(socketPath());
    }
    if (m_spare >= 0)
        ::close(m_spare);
}

QString SingleInstance::socketPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("tarvelock.socket"));
}

bool SingleInstance::isPrivateFolder(const QString& folder)
{
    struct stat seen {};
    return ::lstat(QFile::encodeName(folder).constData(), &seen) == 0 && S_ISDIR(seen.st_mode) &&
           seen.st_uid == ::geteuid() && (seen.st_mode & 077) == 0;
}

QString SingleInstance::defaultFolder()
{
    const auto runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime;
    // Made here with no rights for others; whether it is ours is checked before it is used,
    // since another user may have made it first.
    const auto folder = QDir::temp().filePath(QStringLiteral("tarvelock-%1").arg(::geteuid()));
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return folder;
}

bool SingleInstance::claim()
{
    if (!isPrivateFolder(m_folder)) {
        std::fprintf(stderr,
                     "tarvelock: %s is not a folder of this user's alone; this client runs without "
                     "looking for another one\n",
                     QFile::encodeName(m_folder).constData());
        return true;
    }
    auto running = askRunning();
    if (running == Running::unsure) {
        // Something keeps the socket from being reached that says nothing of the client behind
        // it: this client runs without taking the socket over.
        return true;
    }
    if (running == Running::gone) {
        // Only a client that ended leaves a socket that refuses connections.
        QFile::remove(socketPath());
        if (listen())
            return true;
        // Another client may have started listening in between.
        running = askRunning();
        // Without the socket this client still runs; a later one then starts a second tray item.
        if (running == Running::gone || running == Running::unsure)
            return true;
    }
    if (running == Running::busy) {
        m_busy = true;
        std::fputs("tarvelock: another Tarvelock of this user runs but did not answer in time; this one "
                   "ends and leaves it running\n",
                   stderr);
    }
    return false;
}

SingleInstance::Running SingleInstance::askRunning()
{
    const int fd = connectTo(QFile::encodeName(socketPath()), answerTimeoutMs);
    if (fd == -ECONNREFUSED || fd == -ENOENT)
        return Running::gone;
    // A full queue makes the connect wait until its time is up: the client lives, only busy.
    if (fd == -EAGAIN || fd == -ETIMEDOUT)
        return Running::busy;
    if (fd < 0)
        return Running::unsure;
    if (!peerIsThisUser(fd)) {
        ::close(fd);
        return Running::gone;
    }
    // The request is far smaller than the socket's buffer, so a send that does not take it
    // whole failed.
    const bool asked = ::send(fd, openPanelRequest.constData(), std::size_t(openPanelRequest.size()),
                              MSG_NOSIGNAL) == openPanelRequest.size();
    ::close(fd);
    return asked ? Running::tookRequest : Running::busy;
}

bool SingleInstance::listen()
{
    const QByteArray path = QFile::encodeName(socketPath());
    const auto address = socketAddress(path);
    if (!address)
        return false;

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::chmod(path.constData(), 0600) != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        return false;
    }
    m_listener = fd;
    m_spare = openSpare();
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::acceptPending);
    return true;
}

void SingleInstance::acceptPending()
{
    // Each turn takes what waits now; a flood of connections cannot hold the event loop.
    for (int taken = 0; taken < backlog; ++taken) {
        const int fd = acceptOne();
        if (fd == -1)
            return;
        if (fd == -2)
            continue;
        if (!peerIsThisUser(fd) || answerAtOnce(fd)) {
            ::close(fd);
            continue;
        }
        serve(fd);
    }
}

bool SingleInstance::answerAtOnce(int fd)
{
    // A later client writes its request as soon as it is connected, so it is mostly there
    // already and needs no watching at all.
    char waiting[longestRequest + 1];
    const ssize_t seen = ::recv(fd, waiting, sizeof waiting, MSG_PEEK | MSG_DONTWAIT);
    if (seen < 0)
        return errno != EAGAIN && errno != EWOULDBLOCK;
    return answer(QByteArray(waiting, seen), seen == 0);
}

// Whether the connection is done with: its line came, or it ended or grew too long without one.
bool SingleInstance::answer(const QByteArray& received, bool ended)
{
    const auto lineEnd = received.indexOf('\n');
    if (lineEnd >= 0 && received.left(lineEnd + 1) == openPanelRequest)
        Q_EMIT openPanelRequested();
    return lineEnd >= 0 || ended || received.size() >= longestRequest;
}

// The accepted descriptor; -2 when a connection was taken and dropped; -1 when none waits.
int SingleInstance::acceptOne()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0)
            return fd;
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if ((errno == EMFILE || errno == ENFILE) && m_spare >= 0) {
            ::close(m_spare);
            const int dropped = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (dropped >= 0)
                ::close(dropped);
            m_spare = openSpare();
            return dropped >= 0 ? -2 : -1;
        }
        return -1;
    }
}

void SingleInstance::serve(int fd)
{
    // The oldest connection gives way to a new one: a later client that is slow to write its
    // request is dropped only when many others came after it.
    if (m_connections.size() >= mostConnections)
        drop(m_connections.first());
    auto* connection = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    m_connections.append(connection);
    // One request is a short line that comes at once; anything longer or slower is dropped.
    QTimer::singleShot(idleMilliseconds, connection, [this, connection] { drop(connection); });
    connect(connection, &QSocketNotifier::activated, this,
            [this, connection, received = QByteArray()]() mutable {
                char chunk[longestRequest];
                const ssize_t got = ::recv(int(connection->socket()), chunk,
                                           std::size_t(longestRequest - received.size()), MSG_DONTWAIT);
                if (got < 0) {
                    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                        drop(connection);
                    return;
                }
                received.append(chunk, got);
                if (answer(received, got == 0))
                    drop(connection);
            });
}

void SingleInstance::drop(QSocketNotifier* connection)
{
    // The time-out may come after the connection was dropped for another reason; by then its
    // descriptor may belong to something else.
    if (!m_connections.removeOne(connection))
        return;
    connection->setEnabled(false);
    ::close(int(connection->socket()));
    connection->deleteLater();
}

} // namespace tarvelock
