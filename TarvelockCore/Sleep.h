#pragma once

#include "TarvelockCore/CancelToken.h"

#include <QCoroTask>

#include <cstdint>
#include <functional>

namespace tarvelock {

// Seconds as nanoseconds, clamped to what 64 bits hold; negative or NaN is zero.
std::uint64_t nanosecondsFromSeconds(double seconds);

// Seconds as a timer's whole milliseconds, rounded up and clamped to what QTimer takes;
// negative or NaN is zero.
int millisecondsFromSeconds(double seconds);

// Waits on the Qt event loop. Fails with CancellationError at once when the token is already
// cancelled, and as soon as it becomes cancelled during the wait.
QCoro::Task<> sleepFor(std::uint64_t nanoseconds, CancelToken token);
QCoro::Task<> sleepFor(double seconds, CancelToken token);

// The wait that operations take as an injected collaborator, so that tests can pass an
// instant one.
using SleepFunction = std::function<QCoro::Task<>(double seconds, CancelToken token)>;

SleepFunction realSleep();

} // namespace tarvelock
