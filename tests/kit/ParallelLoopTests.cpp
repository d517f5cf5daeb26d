#include "TarvelockKit/Core/ParallelLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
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
