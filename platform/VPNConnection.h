#pragma once

#include "platform/VPNStatus.h"

#include <QCoroTask>
#include <QMap>
#include <QString>

namespace tarvelock {

class TunnelProviderSession;

// The connection of one tunnel profile: its status, start and stop. Status changes are posted
// through the VPNStatusNotificationCenter with the connection as the sender.
class VPNConnection {
public:
    virtual ~VPNConnection() = default;

    virtual VPNStatus status() const = 0;

    // Asks the tunnel service to start the tunnel with these options; fails with an error of
    // the "NEVPNErrorDomain" domain when the service refuses. Success means only that the start
    // was accepted: the tunnel comes up on its own, reported through status changes.
    virtual QCoro::Task<> startVPNTunnel(QMap<QString, QString> options) = 0;

    // Asks for a stop and returns at once.
    virtual void stopVPNTunnel() = 0;

    // The provider-message side of the connection, when it has one.
    virtual TunnelProviderSession* tunnelProviderSession() { return nullptr; }
};

} // namespace tarvelock
