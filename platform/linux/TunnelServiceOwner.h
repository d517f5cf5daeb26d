#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QString>

#include <memory>
#include <optional>
#include <sys/types.h>

class QDBusServiceWatcher;

namespace tarvelock {

// The tunnel service that may be handed the start options and the provider's commands, which
// carry the device's credentials: only one whose owner on the bus is the user the client trusts
// with them. On a bus that other users share, any of them could otherwise own the service name.
class TunnelServiceOwner {
public:
    explicit TunnelServiceOwner(QDBusConnection bus);
    ~TunnelServiceOwner();
    TunnelServiceOwner(const TunnelServiceOwner&) = delete;
    TunnelServiceOwner& operator=(const TunnelServiceOwner&) = delete;

    // The user TARVELOCK_TUNNEL_OWNER names (a user name or id), else root on the system bus
    // and the client's own user on the session bus; nothing when the variable names no user.
    static std::optional<uid_t> expectedUser();

    // The unique name of the service's owner, to which the calls then go, so that a name that
    // changes hands meanwhile cannot take them. Throws an error of `code` when the service has
    // no owner or the owner is another user. The owner vouched for is asked for again only once
    // the name has changed hands, so that a call waits for no question to the bus before it.
    QCoro::Task<QString> trusted(int timeoutMs, long long code);

private:
    QDBusConnection m_bus;
    // The last owner the bus vouched for, until the name changes hands; a unique name is never
    // given to another connection, so a call to it reaches that owner or nobody.
    QString m_vouched;
    // How often the name changed hands: an answer about an owner that has meanwhile let go of
    // the name vouches for nobody.
    unsigned long long m_handovers = 0;
    std::unique_ptr<QDBusServiceWatcher> m_handover;
};

} // namespace tarvelock
