#include "platform/linux/DBusDescriptorLimit.h"

#include <dlfcn.h>

namespace tarvelock {

void DBusDescriptorLimit::raise(const QDBusConnection& bus)
{
    // Qt opens libdbus for its connections but has no call for this limit. The function has been
    // part of libdbus's stable interface since 1.3; it is looked up in the library Qt loaded.
    using SetLimit = void (*)(void* connection, long descriptors);
    static const auto setLimit =
        reinterpret_cast<SetLimit>(::dlsym(RTLD_DEFAULT, "dbus_connection_set_max_message_unix_fds"));
    void* connection = bus.internalPointer();
    if (setLimit && connection && bus.isConnected())
        setLimit(connection, perMessage);
}

} // namespace tarvelock
