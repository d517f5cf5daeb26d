#include "TarvelockCore/Sleep.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <coroutine>
#include <limits>

namespace tarvelock {

namespace {

constexpr std::uint64_t nanosecondsPerMillisecond = 1'000'000;
// QTimer counts milliseconds in an int; longer waits are made of several rounds.
constexpr std::uint64_t longestRound = std::uint64_t(INT_MAX) * nanosecondsPerMillisecond;

// One timer round that a cancellation cuts short. On cancellation the timer is restarted at
// zero instead of resuming from inside cancel(), so the waiting task never runs re-entrantly
// in the middle of whoever cancelled it.
class TimerRound {
public:
    TimerRound(int milliseconds, CancelToken token)
        : m_state(std::make_shared<State>(milliseconds, std::move(token)))
    {
    }

    bool await_ready() const noexcept { return m_state->token.isCancelled(); }

    void await_suspend(std::coroutine_handle<> waiter)
    {
        auto* state = m_state.get();
        QObject::connect(&state->timer, &QTimer::timeout, [waiter] { waiter.resume(); });
        state->registration = state->token.onCancel([state] { state->timer.start(0); });
        state->timer.start(state->milliseconds);
    }

    void await_resume() noexcept { m_state->registration.reset(); }

private:
    // Shared so that the awaiter may be copied by the promise without copying the timer.
    struct State {
        State(int ms, CancelToken t)
            : milliseconds(ms)
            , token(std::move(t))
        {
            timer.setSingleShot(true);
            timer.setTimerType(Qt::PreciseTimer);
        }
        int milliseconds;
        CancelToken token;
        QTimer timer;
        CancelRegistration registration;
    };
    std::shared_ptr<State> m_state;
};

} // namespace

std::uint64_t nanosecondsFromSeconds(double seconds)
{
    if (!(seconds > 0))
        return 0;
    const double nanoseconds = seconds * 1e9;
    // 2^64 is exactly representable; anything at or past it does not fit.
    if (nanoseconds >= 18446744073709551616.0)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(nanoseconds);
}

int millisecondsFromSeconds(double seconds)
{
    if (!(seconds > 0))
        return 0;
    return int(std::min(std::ceil(seconds * 1000), double(INT_MAX)));
}

QCoro::Task<> sleepFor(std::uint64_t nanoseconds, CancelToken token)
{
    token.throwIfCancelled();
    auto remaining = nanoseconds;
    do {
        const auto round = std::min(remaining, longestRound);
        const auto milliseconds =
            static_cast<int>((round + nanosecondsPerMillisecond - 1) / nanosecondsPerMillisecond);
        // A named awaiter: g++ 12 mishandles a temporary one that is ready at once.
        TimerRound wait(milliseconds, token);
        co_await wait;
        token.throwIfCancelled();
        remaining -= round;
    } while (remaining > 0);
}

QCoro::Task<> sleepFor(double seconds, CancelToken token)
{
    return sleepFor(nanosecondsFromSeconds(seconds), std::move(token));
}

SleepFunction realSleep()
{
    return [](double seconds, CancelToken token) { return sleepFor(seconds, std::move(token)); };
}

} // namespace tarvelock
