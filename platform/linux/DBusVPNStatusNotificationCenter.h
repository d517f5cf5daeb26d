#pragma once

#include "platform/VPNStatusNotificationCenter.h"

#include <QObject>

#include <map>

namespace tarvelock {

// Status notifications of the tunnel service's connections. The connections post from their
// D-Bus signal handlers, which run on the main thread. A QObject so that a connection that
// outlives the center (held by a message still in flight) can tell it is gone.
class DBusVPNStatusNotificationCenter final : public QObject, public VPNStatusNotificationCenter {
    Q_OBJECT

public:
    ObserverID addObserver(const VPNConnection* sender, std::function<void()> handler) override;
    void removeObserver(ObserverID observer) override;

    void post(const VPNConnection* sender);

private:
    struct Observer {
        const VPNConnection* sender;
        std::function<void()> handler;
    };
    ObserverID m_next = 1;
    std::map<ObserverID, Observer> m_observers;
};

} // namespace tarvelock
