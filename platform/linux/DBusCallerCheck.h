#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

namespace tarvelock {

// Tells the calls of the client's own user from those of anyone else on a bus that other users
// may join. The bus vouches for each caller's user id; it is asked once for each connection,
// since a connection's unique name is never given to another.
class DBusCallerCheck {
public:
    explicit DBusCallerCheck(QDBusConnection bus, uid_t user = ::getuid());

    // Whether the caller of `call` is the client's user. When not, the call is answered at once
    // with an access-denied error in place of its reply, and the caller must do nothing more.
    bool admits(const QDBusMessage& call);

    // The user id that the bus gives for the connection or name `sender`, or -1 when it gives none.
    static uid_t userOf(const QDBusConnection& bus, const QString& sender);

private:
    // Unique names the bus has vouched for; it never grows past a few callers.
    static constexpr qsizetype rememberedCallers = 32;

    QDBusConnection m_bus;
    uid_t m_user;
    QHash<QString, uid_t> m_users;
};

} // namespace tarvelock
