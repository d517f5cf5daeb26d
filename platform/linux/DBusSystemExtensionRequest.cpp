/*
 * Carries one activation through the tunnel service as calls out and signals back. submit()
 * subscribes and sends Activate; after that the service's signals drive the delegate. Each signal
 * names a request id, and its handler drops it when the id is another request's or when m_done is
 * already set. A failed Activate call, a Failed signal and the loss of the service all meet in
 * fail(), and both fail() and finished() close the request through end().
 */
#include "platform/linux/DBusSystemExtensionRequest.h"

#include "platform/linux/TunnelServiceBus.h"

#include <QCoreApplication>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUuid>

namespace tarvelock {

// m_watcher is built from the member m_bus, because the parameter has been moved from by then;
// this relies on m_bus being declared before m_watcher.
DBusSystemExtensionRequest::DBusSystemExtensionRequest(QDBusConnection bus, QString identifier,
                                                       QString version, int callTimeoutMs)
    : m_bus(std::move(bus))
    , m_identifier(std::move(identifier))
    , m_version(std::move(version))
    , m_callTimeoutMs(callTimeoutMs)
    , m_requestID(QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_watcher(TunnelServiceBus::serviceName, m_bus, QDBusServiceWatcher::WatchForUnregistration)
{
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &DBusSystemExtensionRequest::serviceGone);
}

void DBusSystemExtensionRequest::listen(bool on)
{
    // One table serves both connecting and disconnecting, so the two cannot drift apart. The SLOT
    // texts must match the private slots by name and argument types: they are looked up at run
    // time, and the compiler does not notice a mismatch.
    const struct {
        const char* name;
        const char* slot;
    } signals[] = {
        {"ReplacementRequested", SLOT(replacementRequested(QString, QString, QString))},
        {"NeedsApproval", SLOT(needsApproval(QString))},
        {"Finished", SLOT(finished(QString, uint))},
        {"Failed", SLOT(failed(QString, QString, QString))},
    };
    for (const auto& s : signals) {
        if (on)
            m_bus.connect(TunnelServiceBus::serviceName, TunnelServiceBus::objectPath,
                          TunnelServiceBus::extensionInterface, QLatin1String(s.name), this, s.slot);
        else
            m_bus.disconnect(TunnelServiceBus::serviceName, TunnelServiceBus::objectPath,
                             TunnelServiceBus::extensionInterface, QLatin1String(s.name), this, s.slot);
    }
}

void DBusSystemExtensionRequest::submit(std::function<void()> ended)
{
    m_ended = std::move(ended);
    // Listen first: the answers may follow the call's reply at once.
    listen(true);
    auto call =
        TunnelServiceBus::methodCall(TunnelServiceBus::extensionInterface, QStringLiteral("Activate"));
    call << m_requestID << m_identifier << m_version;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, m_callTimeoutMs), this);
    // Success only means that the service took the call, so nothing is done for it; the outcome
    // comes as a signal. The watcher is a child of this request, so the handler cannot run once
    // the request is gone.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<> reply = *w;
        if (reply.isError())
            fail(Error(TunnelServiceBus::extensionErrorDomain, 4,
                       QCoreApplication::translate("tarvelock::DBusSystemExtensionRequest",
                                                   "The tunnel service could not be reached: %1")
                           .arg(reply.error().message())));
    });
}

void DBusSystemExtensionRequest::replacementRequested(const QString& request, const QString& existingVersion,
                                                      const QString& newVersion)
{
    if (m_done || request != m_requestID)
        return;
    // Cancel is the answer when the delegate no longer exists. The service is thus still answered
    // and is not told to replace anything without the delegate's word.
    auto action = SystemExtensionReplacementAction::cancel;
    if (auto delegate = m_delegate.lock())
        action = delegate->actionForReplacingExtension(
            *this, SystemExtensionProperties{m_identifier, existingVersion},
            SystemExtensionProperties{m_identifier, newVersion});
    auto call = TunnelServiceBus::methodCall(TunnelServiceBus::extensionInterface,
                                             QStringLiteral("AnswerReplacement"));
    call << m_requestID << uint(action);
    m_bus.asyncCall(call, m_callTimeoutMs);
}

// Approval is a step on the way, not an end: the request goes on listening, and m_done stays false
// until an outcome or a failure arrives.
void DBusSystemExtensionRequest::needsApproval(const QString& request)
{
    if (m_done || request != m_requestID)
        return;
    if (auto delegate = m_delegate.lock())
        delegate->requestNeedsUserApproval(*this);
}

void DBusSystemExtensionRequest::finished(const QString& request, uint result)
{
    if (m_done || request != m_requestID)
        return;
    // Only 1 stands for a pending reboot; every other value, 0 or 2 alike, is reported as
    // completed.
    const auto outcome = result == 1 ? SystemExtensionRequestResult::willCompleteAfterReboot
                                     : SystemExtensionRequestResult::completed;
    auto delegate = m_delegate.lock();
    end();
    if (delegate)
        delegate->requestDidFinish(*this, outcome);
}

void DBusSystemExtensionRequest::failed(const QString& request, const QString& error, const QString& message)
{
    if (m_done || request != m_requestID)
        return;
    fail(TunnelServiceBus::extensionError(error, message));
}

void DBusSystemExtensionRequest::serviceGone()
{
    fail(Error(TunnelServiceBus::extensionErrorDomain, 1,
               QCoreApplication::translate("tarvelock::DBusSystemExtensionRequest",
                                           "The tunnel service stopped before the activation finished.")));
}

void DBusSystemExtensionRequest::fail(const Error& error)
{
    // The first ending wins. end() does not disconnect the watcher of the Activate call, so that
    // call's error can still arrive after a Finished signal, and this check is what drops it.
    if (m_done)
        return;
    auto delegate = m_delegate.lock();
    end();
    if (delegate)
        delegate->requestDidFail(*this, error);
}

void DBusSystemExtensionRequest::end()
{
    m_done = true;
    listen(false);
    // Stops the watch on the service, so that its leaving the bus after the outcome is not taken
    // for a failure.
    m_watcher.disconnect(this);
    // The callback is moved out of m_ended before it runs, so it cannot be run a second time.
    if (auto ended = std::exchange(m_ended, {}))
        ended();
}

} // namespace tarvelock
