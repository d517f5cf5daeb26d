#pragma once

#include "TarvelockCore/Sleep.h"
#include "TarvelockKit/Panel/SignInOutcome.h"
#include "TarvelockKit/Panel/SignInStart.h"

#include <QDateTime>

#include <functional>

namespace tarvelock {

// Waits for the user to approve a started sign-in, asking the Panel at the pace it set.
class SignInPoller {
public:
    using RequestToken = std::function<QCoro::Task<DeviceCredentials>(QString deviceCode, CancelToken token)>;
    using Clock = std::function<QDateTime()>;

    SignInPoller() = delete;

    // The first request comes one interval after the start (an interval below 1 is 5 s) and
    // "slow_down" adds 5 s to it for good. The deadline is checked before and after every
    // wait. Failures other than a problem answer are ignored; a problem code that is not one
    // of the four known words fails the run with that problem, as does a cancellation.
    static QCoro::Task<SignInOutcome> run(SignInStart start, RequestToken requestToken, SleepFunction sleep,
                                          Clock now, CancelToken token);
};

} // namespace tarvelock
