/*
 * Finds the connection that owns the tunnel service's name and returns its unique name only if it
 * belongs to the expected user. trusted() asks the bus for the owner, then for that owner's user
 * id, and remembers an owner that passes. The watcher forgets it when the name changes hands and
 * counts the change, which tells a coroutine suspended between the questions that its answer is
 * out of date.
 */
#include "platform/linux/TunnelServiceOwner.h"

#include "platform/linux/DBusReply.h"
#include "platform/linux/TunnelServiceBus.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

#include <pwd.h>
#include <unistd.h>

namespace tarvelock {

namespace {

Error notRunning(long long code)
{
    return Error(
        TunnelServiceBus::vpnErrorDomain, code,
        QCoreApplication::translate("tarvelock::TunnelServiceOwner", "The tunnel service is not running."));
}

QDBusMessage busQuestion(const QString& method, const QString& name)
{
    auto question = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                   QStringLiteral("/org/freedesktop/DBus"),
                                                   QStringLiteral("org.freedesktop.DBus"), method);
    question << name;
    return question;
}

} // namespace

TunnelServiceOwner::TunnelServiceOwner(QDBusConnection bus)
    : m_bus(std::move(bus))
    , m_handover(std::make_unique<QDBusServiceWatcher>(TunnelServiceBus::serviceName, m_bus,
                                                       QDBusServiceWatcher::WatchForOwnerChange))
{
    // The watcher is both sender and context and is owned by this object, so the lambda cannot run
    // after the object is gone.
    QObject::connect(m_handover.get(), &QDBusServiceWatcher::serviceOwnerChanged, m_handover.get(), [this] {
        ++m_handovers;
        m_vouched.clear();
    });
}

// Defined here, where QDBusServiceWatcher is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TunnelServiceOwner::~TunnelServiceOwner() = default;

std::optional<uid_t> TunnelServiceOwner::expectedUser()
{
    const QByteArray configured = qgetenv("TARVELOCK_TUNNEL_OWNER");
    if (configured.isEmpty())
        return TunnelServiceBus::onSystemBus() ? uid_t(0) : ::getuid();
    bool number = false;
    // A number is taken as an id without a look in the user database, so "1000" means id 1000 even
    // if a user has that name.
    const uint id = configured.toUInt(&number);
    if (number)
        return uid_t(id);
    if (const passwd* user = ::getpwnam(configured.constData()))
        return user->pw_uid;
    return std::nullopt;
}

// The object must outlive the returned task, which uses the members again after each wait.
QCoro::Task<QString> TunnelServiceOwner::trusted(int timeoutMs, long long code)
{
    const auto expected = expectedUser();
    if (!expected) {
        throw Error(TunnelServiceBus::vpnErrorDomain, code,
                    QCoreApplication::translate("tarvelock::TunnelServiceOwner",
                                                "TARVELOCK_TUNNEL_OWNER names no user of this computer."));
    }
    // A copy: QCoro moves from a named value that co_return is given.
    if (!m_vouched.isEmpty())
        co_return QString(m_vouched);
    // Read before the first wait. If it is 3 here and the name moves during a question, the
    // watcher makes it 4 and the comparison at the end fails.
    const auto handovers = m_handovers;
    const QDBusMessage owner = co_await awaitDBusReply(m_bus.asyncCall(
        busQuestion(QStringLiteral("GetNameOwner"), TunnelServiceBus::serviceName), timeoutMs));
    if (owner.type() != QDBusMessage::ReplyMessage || owner.signature() != QLatin1String("s"))
        throw notRunning(code);
    const QString unique = owner.arguments().constFirst().toString();
    // Another call may have vouched for this same owner during the wait, which saves the second
    // question.
    if (unique == m_vouched)
        co_return unique;
    // Asks about the unique name, not the service name, so the answer concerns the very connection
    // that is returned even if the service name moves.
    const QDBusMessage user = co_await awaitDBusReply(
        m_bus.asyncCall(busQuestion(QStringLiteral("GetConnectionUnixUser"), unique), timeoutMs));
    if (user.type() != QDBusMessage::ReplyMessage || user.signature() != QLatin1String("u"))
        throw notRunning(code);
    const uid_t found = user.arguments().constFirst().toUInt();
    if (found != *expected) {
        throw Error(TunnelServiceBus::vpnErrorDomain, code,
                    QCoreApplication::translate("tarvelock::TunnelServiceOwner",
                                                "The tunnel service is run by another user (%1), so the "
                                                "client tells it nothing.")
                        .arg(found));
    }
    // After a handover the owner is not remembered, but it is still returned: its user was
    // checked, and a unique name cannot pass to another connection.
    if (handovers == m_handovers)
        m_vouched = unique;
    co_return unique;
}

} // namespace tarvelock
