#pragma once

#include "platform/VPNStatusObserverList.h"

#include <QObject>

namespace tarvelock {

// Status notifications of the tunnel service's connections. The connections post from their
// D-Bus signal handlers, which run on the main thread. A QObject so that a connection that
// outlives the center (held by a message still in flight) can tell it is gone.
class DBusVPNStatusNotificationCenter final : public QObject, public VPNStatusObserverList {
    Q_OBJECT
};

} // namespace tarvelock
