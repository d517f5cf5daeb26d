#pragma once

#include <cstdint>
#include <functional>

namespace tarvelock {

class VPNConnection;

// Status-change notifications of tunnel connections. Handlers run on the main thread, after the
// connection's status already reads the new value.
class VPNStatusNotificationCenter {
public:
    using ObserverID = std::uint64_t;

    virtual ~VPNStatusNotificationCenter() = default;

    // Calls `handler` for changes of `sender`, or of every connection when `sender` is null.
    virtual ObserverID addObserver(const VPNConnection* sender, std::function<void()> handler) = 0;
    virtual void removeObserver(ObserverID observer) = 0;
};

} // namespace tarvelock
