#include "TarvelockCore/TaskHandle.h"

#include <utility>

namespace tarvelock {

namespace {

struct FinishedAwaitable {
    bool& finished;
    std::vector<std::coroutine_handle<>>& waiters;

    bool await_ready() const noexcept { return finished; }
    void await_suspend(std::coroutine_handle<> waiter) { waiters.push_back(waiter); }
    void await_resume() const noexcept {}
};

} // namespace

void TaskHandle::finish(State& state)
{
    state.finished = true;
    for (auto waiter : std::exchange(state.waiters, {}))
        waiter.resume();
}

QCoro::Task<> TaskHandle::finished() const
{
    if (!m_state)
        co_return;
    auto state = m_state;
    // Named: g++ 12 destroys a temporary awaiter twice when it is ready at once.
    FinishedAwaitable finished{state->finished, state->waiters};
    co_await finished;
}

} // namespace tarvelock
