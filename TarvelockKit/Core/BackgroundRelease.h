#pragma once

#include <memory>

namespace tarvelock {

// Frees large values on a thread of its own, in the order they are handed over, and then
// gives the freed memory back to the system, so that the thread that let go of them goes on
// at once. The thread ends with the process.
class BackgroundRelease {
public:
    template<typename T> static void release(std::unique_ptr<T> value)
    {
        if (value)
            hand(Owned(value.release(), [](void* held) { delete static_cast<T*>(held); }));
    }

    // Blocks until everything handed over so far is freed (for tests and benchmarks).
    static void waitUntilIdle();

private:
    using Owned = std::unique_ptr<void, void (*)(void*)>;
    static void hand(Owned value);
};

} // namespace tarvelock
