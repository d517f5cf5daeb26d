#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace tarvelock {

// The tunnel service that may be handed the start options and the provider's commands, which
// carry the device's credentials: only one whose owner on the bus is the user the client trusts
// with them. On a bus that other users share, any of them could otherwise own the service name.
class TunnelServiceOwner {
public:
    explicit TunnelServiceOwner(QDBusConnection bus);

    // The user TARVELOCK_TUNNEL_OWNER names (a user name or id), else root on the system bus
    // and the client's own user on the session bus; nothing when the variable names no user.
    static std::optional<uid_t> expectedUser();

    // The unique name of the service's owner, to which the calls then go, so that a name that
    // changes hands meanwhile cannot take them. Throws an error of `code` when the service has
    // no owner or the owner is another user.
    QCoro::Task<QString> trusted(int timeoutMs, long long code);

private:
    QDBusConnection m_bus;
    // The last owner the bus vouched for; a unique name is never given to another connection.
    QString m_vouched;
};

} // namespace tarvelock
