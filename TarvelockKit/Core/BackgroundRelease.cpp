/*
 * Destroys handed-over values on one worker thread, so that the caller pays for little more than a
 * queue push. One mutex guards the queue and the busy flag; one condition wakes the worker, the
 * other wakes those waiting for it to finish.
 */
#include "TarvelockKit/Core/BackgroundRelease.h"

#include "TarvelockKit/Core/ResidentMemory.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tarvelock {

namespace {

class ReleaseThread {
public:
    using Owned = std::unique_ptr<void, void (*)(void*)>;

    ReleaseThread()
        : m_thread([this](std::stop_token stop) { run(stop); })
    {
    }

    ~ReleaseThread()
    {
        {
            // Stopping under the mutex keeps the request from falling between the worker's test
            // and its sleep, where the wake-up would be lost and join would hang.
            const std::lock_guard lock(m_mutex);
            m_thread.request_stop();
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void hand(Owned value)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(value));
        }
        m_wake.notify_one();
    }

    void waitUntilIdle()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [&] { return m_queue.empty() && !m_busy; });
    }

private:
    void run(std::stop_token stop)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return stop.stop_requested() || !m_queue.empty(); });
            // A stop ends the loop only once the queue is empty, so values still waiting are freed
            // first.
            if (m_queue.empty())
                return;
            auto value = std::move(m_queue.front());
            m_queue.pop_front();
            // Covers the value that has left the queue but is not yet freed; without it
            // waitUntilIdle could return too early.
            m_busy = true;
            // Freeing can be slow, so callers of hand must not wait for it.
            lock.unlock();
            value.reset();
            ResidentMemory::giveBack();
            lock.lock();
            m_busy = false;
            m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Owned> m_queue;
    bool m_busy = false;
    // Declared last, because the thread uses the other members as soon as it starts.
    std::jthread m_thread;
};

ReleaseThread& releaseThread()
{
    static ReleaseThread thread;
    return thread;
}

} // namespace

void BackgroundRelease::hand(Owned value)
{
    releaseThread().hand(std::move(value));
}

void BackgroundRelease::waitUntilIdle()
{
    releaseThread().waitUntilIdle();
}

} // namespace tarvelock
