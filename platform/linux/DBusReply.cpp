#include "platform/linux/DBusReply.h"

#include "TarvelockCore/CancellationError.h"

#include <QDBusPendingCallWatcher>
#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <utility>

namespace tarvelock {

namespace {

// The watcher is let go in a later turn, never from inside its own signal.
struct ReplyWait {
    QPointer<QDBusPendingCallWatcher> watcher;
    // The context of a cancellation's wake-up, which goes with the wait: a reply that came in
    // the same turn as the cancellation resumes the waiter first, and its frame is gone by the
    // time the wake-up would run.
    QObject alive;
    std::coroutine_handle<> waiter;
    bool cancelled = false;
    CancelRegistration registration;

    ~ReplyWait()
    {
        if (watcher) {
            watcher->disconnect();
            watcher->deleteLater();
        }
    }

    void wake(bool byCancellation)
    {
        if (!watcher)
            return;
        cancelled = byCancellation;
        registration.reset();
        watcher->disconnect();
        watcher->deleteLater();
        watcher.clear();
        if (auto handle = std::exchange(waiter, {}))
            handle.resume();
    }
};

struct ReplyAwaiter {
    ReplyWait& wait;
    CancelToken token;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        wait.waiter = handle;
        auto* watcher = wait.watcher.data();
        auto* state = &wait;
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [state] { state->wake(false); });
        // Resumed from the event loop, not from inside whoever cancelled.
        wait.registration =
            token.onCancel([state] { QTimer::singleShot(0, &state->alive, [state] { state->wake(true); }); });
    }
    void await_resume() const noexcept {}
};

} // namespace

QCoro::Task<QDBusMessage> awaitDBusReply(QDBusPendingCall call, CancelToken token)
{
    token.throwIfCancelled();
    // Even an answer already in is taken from the event loop: the signals that came before it
    // (a service announces a start's new status before it answers) are handled first, so that
    // the caller never reads the state from before them.
    ReplyWait wait;
    wait.watcher = new QDBusPendingCallWatcher(call);
    // Named: g++ 12 destroys a temporary awaiter twice in some paths.
    ReplyAwaiter awaiter{wait, token};
    co_await awaiter;
    if (wait.cancelled)
        throw CancellationError();
    co_return call.reply();
}

} // namespace tarvelock
