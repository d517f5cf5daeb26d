#include "TarvelockCore/ParallelLoop.h"

#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace tarvelock;

namespace {

// Runs a loop of `count` steps and returns how often each step ran.
std::vector<int> timesRun(std::size_t count)
{
    const auto runs = std::make_unique<std::atomic<int>[]>(count);
    ParallelLoop::run(count, [&](std::size_t i) { runs[i].fetch_add(1); });
    std::vector<int> times;
    for (std::size_t i = 0; i < count; ++i)
        times.push_back(runs[i].load());
    return times;
}

} // namespace

// Every step runs exactly once, and the loop returns only after the last one: loops follow
// each other on the same helpers without a step left over or run twice.
TEST(ParallelLoop, RunsEveryStepOnceBeforeItReturns)
{
    EXPECT_GE(ParallelLoop::threadCount(), 1u);
    for (const std::size_t count : {0u, 1u, 2u, 7u, 1000u}) {
        SCOPED_TRACE(count);
        for (int round = 0; round < 20; ++round)
            ASSERT_EQ(timesRun(count), std::vector<int>(count, 1));
    }
}

// A loop started from a step of another, or beside another on a second thread, runs on its
// caller alone and never waits for the helpers the first one holds.
TEST(ParallelLoop, NestedAndSideBySideLoopsComplete)
{
    std::atomic<int> inner{0};
    ParallelLoop::run(8,
                      [&](std::size_t) { ParallelLoop::run(4, [&](std::size_t) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 32);

    std::vector<int> first;
    std::vector<int> second;
    std::thread other([&] { second = timesRun(5000); });
    first = timesRun(5000);
    other.join();
    EXPECT_EQ(first, std::vector<int>(5000, 1));
    EXPECT_EQ(second, std::vector<int>(5000, 1));
}

namespace {

// The loop's helper threads, by their name: other threads of the process do not count.
std::size_t helperThreads()
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == ParallelLoop::helperName)
            ++count;
    }
    return count;
}

// A joined thread may still be listed for a moment, until the kernel has reaped it.
bool helpersGone()
{
    return test::waitUntil([] { return helperThreads() == 0; });
}

} // namespace

// Letting go ends the helpers even while a loop runs on them (once it is done, with every step
// run once), and the next loop starts them again.
TEST(ParallelLoop, LettingGoEndsTheHelpersOnceTheirLoopIsDone)
{
    ParallelLoop::letGo();
    ASSERT_TRUE(helpersGone()) << helperThreads();
    ASSERT_EQ(timesRun(100), std::vector<int>(100, 1));
    EXPECT_EQ(helperThreads(), ParallelLoop::threadCount() - 1);

    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool released = false;
    std::vector<int> during;
    std::thread looping([&] {
        const auto runs = std::make_unique<std::atomic<int>[]>(64);
        ParallelLoop::run(64, [&](std::size_t i) {
            if (i == 0) {
                std::unique_lock lock(mutex);
                started = true;
                changed.notify_all();
                changed.wait(lock, [&] { return released; });
            }
            runs[i].fetch_add(1);
        });
        for (std::size_t i = 0; i < 64; ++i)
            during.push_back(runs[i].load());
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started; });
    }
    ParallelLoop::letGo();
    {
        const std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    looping.join();
    EXPECT_EQ(during, std::vector<int>(64, 1));
    EXPECT_TRUE(helpersGone()) << helperThreads();

    ASSERT_EQ(timesRun(100), std::vector<int>(100, 1));
    EXPECT_EQ(helperThreads(), ParallelLoop::threadCount() - 1);
    ParallelLoop::letGo();
    EXPECT_TRUE(helpersGone()) << helperThreads();
}
