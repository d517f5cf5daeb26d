#pragma once

#include <memory>

namespace tarvelock {

// Frees large values on a thread of its own, in the order they are handed over, so that the
// thread that let go of them goes on at once. The thread ends with the process.
class BackgroundRelease {
public:
    // What follows the freeing of a value: the C library is asked to hand the heap memory it
    // holds free back to the system, or it keeps that memory for what comes next (a value
    // whose successor is about to take the same room).
    enum class Then { giveBackMemory, keepMemory };

    template<typename T> static void release(std::unique_ptr<T> value, Then then = Then::giveBackMemory)
    {
        if (value)
            hand(Owned(value.release(), [](void* held) { delete static_cast<T*>(held); }), then);
    }

    // Hands the heap memory held free back to the system, after everything handed over so far.
    static void giveBackMemory();

    // Blocks until everything handed over so far is freed (for tests and benchmarks).
    static void waitUntilIdle();

private:
    using Owned = std::unique_ptr<void, void (*)(void*)>;
    static void hand(Owned value, Then then);
};

} // namespace tarvelock
