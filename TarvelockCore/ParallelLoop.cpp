#include "TarvelockCore/ParallelLoop.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace tarvelock {

namespace {

// Eight threads in all at most: beyond that, reading and writing a large status gains little
// more, as the threads share the bandwidth of memory.
constexpr unsigned mostHelpers = 7;

// The cores this process may run on: fewer than the machine has when it is confined to some.
unsigned usableCores()
{
#if defined(__linux__)
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return unsigned(std::max(1, CPU_COUNT(&cores)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

struct Loop {
    const std::function<void(std::size_t)>* step;
    std::size_t count;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};

    // Takes steps until none is left; returns how many this thread ran.
    std::size_t takeSteps()
    {
        std::size_t ran = 0;
        for (std::size_t i = next.fetch_add(1, std::memory_order_relaxed); i < count;
             i = next.fetch_add(1, std::memory_order_relaxed)) {
            (*step)(i);
            ++ran;
        }
        return ran;
    }
};

unsigned helperCount()
{
    static const unsigned count = std::min(usableCores() - 1, mostHelpers);
    return count;
}

class Helpers {
public:
    Helpers()
    {
        const unsigned helpers = helperCount();
        for (unsigned i = 0; i < helpers; ++i) {
            m_threads.emplace_back([this](std::stop_token stop) { serve(stop); });
#if defined(__linux__)
            // Named, so that a look at the process's threads tells them from the others.
            pthread_setname_np(m_threads.back().native_handle(), ParallelLoop::helperName);
#endif
        }
    }

    ~Helpers()
    {
        {
            const std::lock_guard lock(m_mutex);
            for (auto& thread : m_threads)
                thread.request_stop();
        }
        m_wake.notify_all();
        m_threads.clear();
    }

    void run(std::size_t count, const std::function<void(std::size_t)>& step)
    {
        if (m_threads.empty() || m_running.exchange(true, std::memory_order_acquire)) {
            for (std::size_t i = 0; i < count; ++i)
                step(i);
            return;
        }
        Loop loop{&step, count};
        {
            const std::lock_guard lock(m_mutex);
            m_loop = &loop;
            ++m_generation;
        }
        m_wake.notify_all();
        loop.done.fetch_add(loop.takeSteps(), std::memory_order_acq_rel);
        // The loop lives on this stack: it is taken down only once no helper holds it.
        std::unique_lock lock(m_mutex);
        m_finished.wait(lock,
                        [&] { return m_busy == 0 && loop.done.load(std::memory_order_acquire) == count; });
        m_loop = nullptr;
        m_running.store(false, std::memory_order_release);
    }

private:
    void serve(std::stop_token stop)
    {
        std::uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return stop.stop_requested() || (m_loop && m_generation != seen); });
            if (stop.stop_requested())
                return;
            seen = m_generation;
            Loop* const loop = m_loop;
            ++m_busy;
            lock.unlock();
            loop->done.fetch_add(loop->takeSteps(), std::memory_order_acq_rel);
            lock.lock();
            --m_busy;
            m_finished.notify_all();
        }
    }

    // Set for the whole of a loop, so that loops never share the helpers.
    std::atomic<bool> m_running = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    Loop* m_loop = nullptr;
    std::uint64_t m_generation = 0;
    int m_busy = 0;
    std::vector<std::jthread> m_threads;
};

// The helpers while they run. A loop holds them, so that a letGo() meanwhile ends them only
// once that loop is done.
std::mutex helpersMutex;
std::shared_ptr<Helpers> runningHelpers;

std::shared_ptr<Helpers> helpers()
{
    const std::lock_guard lock(helpersMutex);
    if (!runningHelpers)
        runningHelpers = std::make_shared<Helpers>();
    return runningHelpers;
}

} // namespace

void ParallelLoop::run(std::size_t count, const std::function<void(std::size_t)>& step)
{
    // A loop of one step starts no helpers.
    if (count < 2) {
        for (std::size_t i = 0; i < count; ++i)
            step(i);
        return;
    }
    helpers()->run(count, step);
}

std::size_t ParallelLoop::threadCount()
{
    return helperCount() + 1;
}

void ParallelLoop::letGo()
{
    std::shared_ptr<Helpers> ending;
    {
        const std::lock_guard lock(helpersMutex);
        ending = std::move(runningHelpers);
    }
    // The threads are joined here, outside the lock, unless a loop still holds them.
}

} // namespace tarvelock
