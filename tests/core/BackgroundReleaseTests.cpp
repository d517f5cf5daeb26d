/*
 * Checks that values handed to the background release are destroyed in hand-over order and on a
 * thread other than the test's. A Witness writes its number and the destroying thread into a
 * shared log from its destructor, and the test reads that log only after waitUntilIdle() has
 * returned.
 */
#include "TarvelockCore/BackgroundRelease.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

using namespace tarvelock;

namespace {

// Notes the thread and the order in which values are destroyed.
struct Witness {
    struct Log {
        std::mutex mutex;
        std::vector<std::pair<int, std::thread::id>> destroyed;
    };

    Log* log;
    int number;

    ~Witness()
    {
        const std::lock_guard lock(log->mutex);
        log->destroyed.emplace_back(number, std::this_thread::get_id());
    }
};

} // namespace

TEST(BackgroundRelease, FreesOnItsOwnThreadInTheOrderHandedOver)
{
    Witness::Log log;
    // Whether the memory goes back afterwards changes nothing of the order.
    BackgroundRelease::release(std::make_unique<Witness>(&log, 0));
    BackgroundRelease::release(std::make_unique<Witness>(&log, 1), BackgroundRelease::Then::keepMemory);
    BackgroundRelease::giveBackMemory();
    BackgroundRelease::release(std::make_unique<Witness>(&log, 2));
    // A null pointer destroys no Witness, so four releases leave three entries in the log.
    BackgroundRelease::release(std::unique_ptr<Witness>());
    BackgroundRelease::waitUntilIdle();

    const std::lock_guard lock(log.mutex);
    ASSERT_EQ(log.destroyed.size(), 3u);
    for (int number = 0; number < 3; ++number) {
        EXPECT_EQ(log.destroyed[std::size_t(number)].first, number);
        EXPECT_NE(log.destroyed[std::size_t(number)].second, std::this_thread::get_id());
    }
}
