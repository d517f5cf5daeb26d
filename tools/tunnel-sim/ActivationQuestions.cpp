/*
 * Takes activation requests from the bus, acknowledges each accepted call at once and reports the
 * outcome later by signal. A request passes the identifier check and the configured failure, then
 * may wait for a replacement answer, then for approval, and at the end its version is stored as
 * installed. Only requests waiting for one of those two answers are in m_activations, and
 * waitsForApproval tells which. A request leaves the list when it is answered, approved or
 * abandoned by a caller that left the bus.
 */
#include "ActivationQuestions.h"

#include "ProfileStore.h"
#include "SimulatorBehaviour.h"
#include "SimulatorBus.h"

#include "platform/linux/TunnelServiceContract.h"

#include <QTimer>

#include <algorithm>

namespace tarvelock {

namespace {

using C = TunnelServiceContract;

} // namespace

ActivationQuestions::ActivationQuestions(SimulatorBus& bus, ProfileStore& store,
                                         SimulatorBehaviour& behaviour)
    : m_bus(bus)
    , m_store(store)
    , m_behaviour(behaviour)
{
    // The watcher starts without names; keep adds each caller as its request begins to wait.
    m_callers.setConnection(m_bus.connection());
    m_callers.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&m_callers, &QDBusServiceWatcher::serviceUnregistered, this, &ActivationQuestions::callerLeft);
}

void ActivationQuestions::handle(const QDBusMessage& message)
{
    const auto member = message.member();
    const auto signature = message.signature();
    const auto arguments = message.arguments();

    // The signature check guarantees three string arguments, so the at() calls below stay in
    // range. They are the request id, the identifier and the version, in that order.
    if (member == QLatin1String("Activate") && signature == QLatin1String("sss")) {
        Activation activation{arguments.at(0).toString(), arguments.at(2).toString(), message.service()};
        const auto identifier = arguments.at(1).toString();
        // The signals go to every connection on the bus, so a pending request's id is no secret;
        // another caller must not be able to answer for it or make it fail.
        if (std::any_of(m_activations.begin(), m_activations.end(),
                        [&](const auto& a) { return a.request == activation.request; }))
            return m_bus.refuse(message, SimulatorBus::invalidArgs(),
                                QStringLiteral("The request id is already in use."));
        // The later turn works on copies, as these locals are gone by then, and with `this` as its
        // context it does not run once this object is destroyed.
        m_bus.reply(message);
        // The answers follow the reply, in a later turn, as a real installation would.
        QTimer::singleShot(0, this, [this, activation, identifier] {
            // The first check that applies decides: a wrong identifier hides a configured failure,
            // and either one comes before any question is asked.
            if (identifier != C::serviceName)
                return fail(activation.request, SimulatorBus::extensionError("ExtensionNotFound"),
                            QStringLiteral("No system extension has the identifier %1.").arg(identifier));
            if (!m_behaviour.failActivation.isEmpty())
                return fail(activation.request, SimulatorBus::extensionError("ValidationFailed"),
                            m_behaviour.failActivation);
            const auto& installed = m_store.installedVersion();
            // With "1.0" installed, a request for "1.1" asks about replacement, while "1.0" again,
            // or nothing installed, goes straight on to approval.
            if (!installed.isEmpty() && installed != activation.version) {
                // Kept before the question goes out, so that an answer can find it.
                keep(activation);
                m_bus.signal(C::extensionInterface, QStringLiteral("ReplacementRequested"),
                             {activation.request, installed, activation.version});
                return;
            }
            proceedToApproval(activation);
        });
        return;
    }
    if (member == QLatin1String("AnswerReplacement") && signature == QLatin1String("su")) {
        const auto request = arguments.at(0).toString();
        const auto action = arguments.at(1).toUInt();
        const auto found = std::find_if(m_activations.begin(), m_activations.end(), [&](const auto& a) {
            return a.request == request && a.caller == message.service() && !a.waitsForApproval;
        });
        // Only the connection that asked may answer, and only while its question stands.
        if (found == m_activations.end())
            return m_bus.refuse(message, SimulatorBus::tunnelError("AccessDenied"),
                                QStringLiteral("No replacement question of this caller has that id."));
        m_bus.reply(message);
        // Copied because erase invalidates the iterator. The entry has to go first, since
        // proceedToApproval may keep the same request again and it would then be listed twice.
        const auto activation = *found;
        m_activations.erase(found);
        // Any value other than 1 declines.
        if (action == 1)
            proceedToApproval(activation);
        else
            fail(request, SimulatorBus::extensionError("RequestCanceled"),
                 QStringLiteral("The replacement was declined."));
        return;
    }
    m_bus.refuse(message, SimulatorBus::invalidArgs(), QStringLiteral("Unknown method or arguments."));
}

void ActivationQuestions::approve()
{
    // Once allowed, the provider stays allowed.
    m_behaviour.requireApproval = false;
    // Approved requests are moved out before any is completed, so no signal is sent while the list
    // is being walked, and they finish in the order they were kept. Requests still waiting for a
    // replacement answer stay, and skip approval once they are answered.
    std::vector<Activation> approved;
    for (auto it = m_activations.begin(); it != m_activations.end();) {
        if (it->waitsForApproval) {
            approved.push_back(*it);
            it = m_activations.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& activation : approved)
        complete(activation);
}

void ActivationQuestions::proceedToApproval(Activation activation)
{
    if (!m_behaviour.requireApproval)
        return complete(activation);
    // Set on this method's own copy, before keeping it; from then on AnswerReplacement no longer
    // matches the request and approve does.
    activation.waitsForApproval = true;
    keep(activation);
    m_bus.signal(C::extensionInterface, QStringLiteral("NeedsApproval"), {activation.request});
}

void ActivationQuestions::keep(const Activation& activation)
{
    m_activations.push_back(activation);
    // The caller is a unique bus name, which identifies one connection. It stays watched after its
    // requests are settled, until it leaves.
    m_callers.addWatchedService(activation.caller);
    // The caller may have gone between its call and now, before the watch could see it leave.
    if (!m_bus.isConnected(activation.caller))
        callerLeft(activation.caller);
}

void ActivationQuestions::callerLeft(const QString& caller)
{
    // Nobody is left to hear the outcome, and the request's id is free for another request.
    m_callers.removeWatchedService(caller);
    // Drops all of the caller's requests, whichever answer they wait for. `caller` must not refer
    // to a string inside m_activations, because erasing moves the entries.
    std::erase_if(m_activations, [&](const Activation& a) { return a.caller == caller; });
}

void ActivationQuestions::complete(const Activation& activation)
{
    // Stored before the signal, so whoever reacts to Finished finds the new version in place, even
    // when the result is 1 for finishing after a restart.
    m_store.setInstalledVersion(activation.version);
    m_bus.signal(C::extensionInterface, QStringLiteral("Finished"),
                 {activation.request, uint(m_behaviour.finishAfterRestart ? 1 : 0)});
}

void ActivationQuestions::fail(const QString& request, const QString& error, const QString& text)
{
    // Only reports: the request must already be out of m_activations, or never have been kept, or
    // its id would stay in use.
    m_bus.signal(C::extensionInterface, QStringLiteral("Failed"), {request, error, text});
}

} // namespace tarvelock
