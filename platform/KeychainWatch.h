#pragma once

#include <functional>

namespace tarvelock {

// News from the secret store that what it could not give before may be readable now: a
// collection of it was unlocked, or another store took its place.
class KeychainWatch {
public:
    virtual ~KeychainWatch() = default;

    // Called on the main thread at each such news; one handler, replaced by the next.
    virtual void setReadableHandler(std::function<void()> handler) = 0;
};

} // namespace tarvelock
