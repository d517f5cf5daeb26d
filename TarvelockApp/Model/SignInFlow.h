#pragma once

#include "TarvelockCore/CancelToken.h"
#include "TarvelockCore/TaskHandle.h"

#include <QCoroTask>

#include <cstdint>
#include <memory>

namespace tarvelock {

class AppModel;

// The device sign-in: asks the Panel for a code, shows it and opens its page, waits for the
// approval, stores the credentials and starts the tunnel with them. Part of the model that owns
// it, and used only through `AppModel::beginSignIn` and `AppModel::cancelSignIn`.
class SignInFlow {
public:
    explicit SignInFlow(AppModel& model);

    // Replaces any sign-in on its way with a new one.
    void begin();
    // Ends the sign-in on its way; its late writes are dropped.
    void cancel();
    // Cancels the task alone, for the model's end.
    void cancelTask() { m_task.cancel(); }

private:
    using Life = std::weak_ptr<const int>;

    QCoro::Task<> run(std::uint64_t generation, Life life, CancelToken token);
    // A sign-in task writes its state only while it is the current one, so the late writes of
    // a superseded or cancelled sign-in never overwrite the state of the one that replaced it.
    bool isCurrent(std::uint64_t generation) const { return generation == m_generation; }

    AppModel& m_model;
    TaskHandle m_task;
    std::uint64_t m_generation = 0;
};

} // namespace tarvelock
