#pragma once

#include <QDBusConnection>

namespace tarvelock {

// How many file descriptors one message may bring the client. libdbus drops the whole
// connection when a message carries more than its limit, 16 unless raised, and a bus may be set
// up to pass more; so the limit is raised to the most the kernel passes in one message, which no
// bus can exceed. Each message is then taken whole, and the client refuses what it did not ask
// for, closing the descriptors with the message.
class DBusDescriptorLimit {
public:
    // The most descriptors the kernel passes in one message (SCM_MAX_FD).
    static constexpr long perMessage = 253;

    // Raises the limit of `bus`'s connection; safe to call again. Does nothing for a connection
    // that is not open.
    static void raise(const QDBusConnection& bus);
};

} // namespace tarvelock
