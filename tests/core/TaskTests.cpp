/*
 * Exercises timed waits, cancellation tokens and tasks on the Qt event loop. A task's body is a
 * coroutine that receives a CancelToken; cancelling makes a wait on that token throw
 * CancellationError, which several bodies catch to record it. Bodies and callbacks write to the
 * test's locals by reference, so a test that starts a task waits for its end before checking them.
 */
#include "TarvelockCore/CancellationError.h"
#include "TarvelockCore/Sleep.h"
#include "TarvelockCore/TaskHandle.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>

using namespace tarvelock;

namespace {

// Runs the event loop until the task has ended.
void waitUntilFinished(const TaskHandle& task)
{
    QCoro::waitFor(task.finished());
}

} // namespace

TEST(Sleep, SecondsBecomeClampedNanoseconds)
{
    struct Case {
        double seconds;
        std::uint64_t nanoseconds;
    };
    // Negative numbers and NaN become 0. The upper limit is that of 64 bits, about 1.8e19: 1e10
    // seconds are 1e19 nanoseconds and still fit, while 1e11 seconds would be 1e20 and are clamped
    // to the maximum.
    const Case cases[] = {
        {0, 0},
        {-3, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {2, 2'000'000'000},
        {0.25, 250'000'000},
        {1e10, 10'000'000'000'000'000'000u},
        {1e11, std::numeric_limits<std::uint64_t>::max()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::uint64_t>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nanosecondsFromSeconds(c.seconds), c.nanoseconds) << c.seconds;
}

TEST(Sleep, CancellationEndsAWaitAtOnce)
{
    bool cancelled = false;
    auto task = TaskHandle::start([&](CancelToken token) -> QCoro::Task<> {
        try {
            co_await sleepFor(std::numeric_limits<std::uint64_t>::max(), token);
        } catch (const CancellationError&) {
            cancelled = true;
        }
    });
    // The wait would outlast the test by centuries, so finishing at all shows it ended early.
    QTimer::singleShot(10, [&] { task.cancel(); });
    waitUntilFinished(task);
    EXPECT_TRUE(cancelled);
}

TEST(Sleep, StartedAfterCancellationFailsWithoutWaiting)
{
    CancelSource source;
    source.cancel();
    bool threw = false;
    // The closure is a temporary that lives until this whole statement ends; waitFor() blocks
    // inside it, so the coroutine's captures stay valid.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await sleepFor(3600.0, source.token());
        } catch (const CancellationError&) {
            threw = true;
        }
    }());
    EXPECT_TRUE(threw);
}

TEST(Sleep, WaitsForItsDuration)
{
    QElapsedTimer clock;
    clock.start();
    QCoro::waitFor(sleepFor(0.05, CancelToken()));
    EXPECT_GE(clock.elapsed(), 45);
}

TEST(TaskHandle, CancellationDoesNotUndoAStepThatCompleted)
{
    // The body ignores the cancellation between its awaits: the second step still runs, and
    // only the next cancellable await observes it.
    std::vector<std::string> steps;
    auto task = TaskHandle::start([&](CancelToken token) -> QCoro::Task<> {
        steps.push_back("first");
        // An empty token keeps the task's cancellation away from this wait, so "second" is still
        // recorded.
        co_await sleepFor(0.0, CancelToken());
        steps.push_back("second");
        try {
            co_await sleepFor(1.0, token);
            steps.push_back("slept");
        } catch (const CancellationError&) {
            steps.push_back("cancelled");
        }
    });
    task.cancel();
    waitUntilFinished(task);
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second", "cancelled"}));
    EXPECT_TRUE(task.isFinished());
    EXPECT_TRUE(task.isCancelled());
}

TEST(TaskHandle, AnEscapingErrorEndsOnlyTheTask)
{
    auto task = TaskHandle::start([](CancelToken token) -> QCoro::Task<> {
        co_await sleepFor(0.0, token);
        throw std::runtime_error("boom");
    });
    // The wait has to return normally: an exception passed on through it would fail the test.
    waitUntilFinished(task);
    EXPECT_TRUE(task.isFinished());
}

TEST(TaskHandle, CapturesLiveAsLongAsTheTask)
{
    auto value = std::make_shared<int>(7);
    int seen = 0;
    auto task = TaskHandle::start([value, &seen](CancelToken token) -> QCoro::Task<> {
        co_await sleepFor(0.01, token);
        seen = *value;
    });
    // From here on the closure's copy keeps the number alive, and the body reads it only after it
    // has been suspended.
    value.reset();
    waitUntilFinished(task);
    EXPECT_EQ(seen, 7);
}

TEST(CancelToken, RegistrationDroppedBeforeCancelIsNotRun)
{
    CancelSource source;
    int calls = 0;
    {
        auto registration = source.token().onCancel([&] { ++calls; });
    }
    auto kept = source.token().onCancel([&] { calls += 10; });
    source.cancel();
    source.cancel();
    // The dropped callback would add 1 and a repeated run of the kept one another 10, so exactly
    // 10 rules out both.
    EXPECT_EQ(calls, 10);
}

TEST(CancelToken, RegistrationDroppedByAnotherCallbackIsNotRun)
{
    // The first callback drops the second's registration, as a callback that ends the waiting
    // work does; the dropped one must not run on what its owner has already released.
    CancelSource source;
    std::vector<std::string> calls;
    CancelRegistration second;
    auto first = source.token().onCancel([&] {
        calls.push_back("first");
        second.reset();
    });
    // Registered after the first, whose callback must run before this one for the drop to have its
    // effect.
    second = source.token().onCancel([&] { calls.push_back("second"); });
    source.cancel();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST(CancelToken, ACallbackMayDestroyItsSource)
{
    auto source = std::make_unique<CancelSource>();
    int calls = 0;
    auto dropSource = source->token().onCancel([&] { source.reset(); });
    auto later = source->token().onCancel([&] { ++calls; });
    // The source is destroyed while its own cancel() is still running; the callback registered
    // later must run once all the same.
    source->cancel();
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(calls, 1);
}
