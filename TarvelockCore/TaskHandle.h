#pragma once

#include "TarvelockCore/CancelToken.h"

#include <QCoroTask>

#include <concepts>
#include <coroutine>
#include <memory>
#include <vector>

namespace tarvelock {

// A task running on the main thread between its suspension points, and the handle by which
// its owner cancels it or waits for it. The task body takes the token it must honour; an
// error that escapes the body ends the task and goes no further.
class TaskHandle {
public:
    TaskHandle() = default;

    template<typename Body>
    requires std::invocable<Body&, CancelToken>
    static TaskHandle start(Body body)
    {
        TaskHandle handle(std::make_shared<State>());
        run(handle.m_state, std::make_shared<Body>(std::move(body)));
        return handle;
    }

    bool isValid() const { return m_state != nullptr; }
    bool isFinished() const { return m_state && m_state->finished; }
    bool isCancelled() const { return m_state && m_state->source.isCancelled(); }

    void cancel() const
    {
        if (m_state)
            m_state->source.cancel();
    }

    // Resumes the awaiting coroutine once the task has ended, however it ended.
    QCoro::Task<> finished() const;

    friend bool operator==(const TaskHandle&, const TaskHandle&) = default;

private:
    struct State {
        CancelSource source;
        bool finished = false;
        std::vector<std::coroutine_handle<>> waiters;
    };

    explicit TaskHandle(std::shared_ptr<State> state)
        : m_state(std::move(state))
    {
    }

    // Both arguments are owned by the coroutine frame, so the body and its captures live
    // exactly as long as the task runs.
    template<typename Body> static QCoro::Task<> run(std::shared_ptr<State> state, std::shared_ptr<Body> body)
    {
        try {
            co_await (*body)(state->source.token());
        } catch (...) {
        }
        finish(*state);
    }

    static void finish(State& state);

    std::shared_ptr<State> m_state;
};

} // namespace tarvelock
