#include "TarvelockApp/TunnelController/ActivationWaiter.h"

#include "TarvelockCore/CancellationError.h"

#include <QTimer>

#include <utility>

namespace tarvelock {

struct ActivationWaiter::Awaiter {
    ActivationWaiter& waiter;

    bool await_ready() const noexcept { return waiter.m_done; }
    void await_suspend(std::coroutine_handle<> handle) { waiter.m_handle = handle; }
    void await_resume() const
    {
        if (waiter.m_error)
            std::rethrow_exception(waiter.m_error);
    }
};

void ActivationWaiter::adopt(std::shared_ptr<ActivationWaiter> earlier)
{
    if (earlier && earlier.get() != this)
        m_adopted.push_back(std::move(earlier));
}

void ActivationWaiter::resume(std::exception_ptr error)
{
    // A resumed caller may drop the last reference to this waiter.
    auto self = shared_from_this();
    auto adopted = std::exchange(m_adopted, {});
    finish(error);
    for (const auto& earlier : adopted)
        earlier->resume(error);
}

void ActivationWaiter::finish(std::exception_ptr error)
{
    if (m_done)
        return;
    m_done = true;
    m_error = std::move(error);
    m_cancelRegistration.reset();
    if (auto handle = std::exchange(m_handle, {}))
        handle.resume();
}

QCoro::Task<> ActivationWaiter::wait(CancelToken token)
{
    token.throwIfCancelled();
    auto self = shared_from_this();
    std::weak_ptr<ActivationWaiter> weak = self;
    // Resumed from the event loop, not from inside whoever cancelled.
    m_cancelRegistration = token.onCancel([weak] {
        QTimer::singleShot(0, [weak] {
            if (auto waiter = weak.lock())
                waiter->finish(std::make_exception_ptr(CancellationError()));
        });
    });
    // Named: g++ 12 destroys a temporary awaiter twice when it is ready at once.
    Awaiter awaiter{*this};
    co_await awaiter;
}

} // namespace tarvelock
