#pragma once

#include "TarvelockCore/CancelToken.h"

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

namespace tarvelock {

// One caller waiting for an activation request. A waiter that takes over from an earlier one
// adopts it, so that every caller still waiting is resumed with the same outcome.
class ActivationWaiter : public std::enable_shared_from_this<ActivationWaiter> {
public:
    void adopt(std::shared_ptr<ActivationWaiter> earlier);

    // Resumes this waiter and every adopted one that is still waiting; a null error is success.
    void resume(std::exception_ptr error);

    // Returns on success, rethrows the error, or fails with CancellationError when `token` is
    // cancelled first.
    QCoro::Task<> wait(CancelToken token);

    bool isWaiting() const { return !m_done; }

private:
    struct Awaiter;
    void finish(std::exception_ptr error);

    bool m_done = false;
    std::exception_ptr m_error;
    std::coroutine_handle<> m_handle;
    CancelRegistration m_cancelRegistration;
    std::vector<std::shared_ptr<ActivationWaiter>> m_adopted;
};

} // namespace tarvelock
