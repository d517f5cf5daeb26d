#pragma once

#include "TarvelockCore/CancelToken.h"

#include <QCoroTask>
#include <QDBusMessage>
#include <QDBusPendingCall>

namespace tarvelock {

// Waits for the answer to a call made with an explicit time-out (the call ends with an error
// answer when the time is up). Fails with CancellationError when `token` is cancelled first;
// the answer that may still come is then dropped, and nothing is left waiting for it.
QCoro::Task<QDBusMessage> awaitDBusReply(QDBusPendingCall call, CancelToken token = {});

} // namespace tarvelock
