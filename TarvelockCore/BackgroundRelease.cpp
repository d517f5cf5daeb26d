#include "TarvelockCore/BackgroundRelease.h"

#include "TarvelockCore/ResidentMemory.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tarvelock {

namespace {

class ReleaseThread {
public:
    using Owned = std::unique_ptr<void, void (*)(void*)>;
    using Then = BackgroundRelease::Then;

    ReleaseThread()
        : m_thread([this](std::stop_token stop) { run(stop); })
    {
    }

    ~ReleaseThread()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_thread.request_stop();
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void hand(Owned value, Then then)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back({std::move(value), then});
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
            if (m_queue.empty())
                return;
            auto item = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
            lock.unlock();
            item.value.reset();
            if (item.then == Then::giveBackMemory)
                ResidentMemory::giveBack();
            lock.lock();
            m_busy = false;
            m_idle.notify_all();
        }
    }

    struct Item {
        // Empty for a request to give back memory alone.
        Owned value;
        Then then;
    };

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Item> m_queue;
    bool m_busy = false;
    std::jthread m_thread;
};

ReleaseThread& releaseThread()
{
    static ReleaseThread thread;
    return thread;
}

} // namespace

void BackgroundRelease::hand(Owned value, Then then)
{
    releaseThread().hand(std::move(value), then);
}

void BackgroundRelease::giveBackMemory()
{
    releaseThread().hand(Owned(nullptr, [](void*) {}), Then::giveBackMemory);
}

void BackgroundRelease::waitUntilIdle()
{
    releaseThread().waitUntilIdle();
}

} // namespace tarvelock
