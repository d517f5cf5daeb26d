#pragma once

#include <coroutine>
#include <deque>
#include <memory>

namespace tarvelock {

// Lets tasks on the main thread run a section that suspends one at a time, in the order they
// asked. A task takes a turn by awaiting it and holds it until the turn goes out of scope:
//
//     auto turn = queue.next();
//     co_await turn.wait();
class TurnQueue {
public:
    class Turn {
    public:
        // Copied by the awaiting task's promise, so it only points at the turn.
        struct Awaiter {
            Turn* turn;
            bool await_ready() const { return turn->take(); }
            void await_suspend(std::coroutine_handle<> handle) const { turn->enqueue(handle); }
            void await_resume() const noexcept {}
        };

        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

        Awaiter wait() { return Awaiter{this}; }

    private:
        bool take();
        void enqueue(std::coroutine_handle<> handle);
        friend class TurnQueue;
        explicit Turn(TurnQueue& queue)
            : m_queue(queue)
            , m_queueLife(queue.m_life)
        {
        }

        TurnQueue& m_queue;
        // A section may outlive its queue, when the owner goes while the section still waits.
        std::weak_ptr<const int> m_queueLife;
        std::coroutine_handle<> m_handle;
        bool m_held = false;
    };

    TurnQueue() = default;
    TurnQueue(const TurnQueue&) = delete;
    TurnQueue& operator=(const TurnQueue&) = delete;

    Turn next() { return Turn(*this); }
    bool isBusy() const { return m_busy; }

private:
    void pass();

    bool m_busy = false;
    std::deque<Turn*> m_waiting;
    // A hand-over still on its way resumes nobody once the queue is gone.
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

} // namespace tarvelock
