#include "TarvelockApp/TunnelController/TunnelController.h"

#include "TarvelockApp/TunnelController/ActivationWaiter.h"

#include "TarvelockKit/Core/Error.h"

#include "platform/TunnelProviderSession.h"

#include <QPointer>
#include <QTimer>

#include <chrono>
#include <climits>
#include <cmath>
#include <coroutine>

namespace tarvelock {

namespace {

// The reply to one provider message, or nothing once the time-out passes or the token is
// cancelled; whichever comes first decides, and the caller resumes exactly once.
struct ReplyRace {
    std::optional<QByteArray> reply;
    bool done = false;
    std::coroutine_handle<> waiter;
    QTimer timer;
    CancelRegistration cancelRegistration;

    void finish(std::optional<QByteArray> result)
    {
        if (done)
            return;
        done = true;
        reply = std::move(result);
        timer.stop();
        cancelRegistration.reset();
        if (auto handle = std::exchange(waiter, {}))
            handle.resume();
    }
};

struct ReplyAwaiter {
    std::shared_ptr<ReplyRace> race;

    bool await_ready() const noexcept { return race->done; }
    void await_suspend(std::coroutine_handle<> handle) { race->waiter = handle; }
    std::optional<QByteArray> await_resume() { return std::move(race->reply); }
};

// Holds the connection, so the session outlives the message even when the profile goes away.
QCoro::Task<> carryMessage(std::shared_ptr<VPNConnection> connection, QByteArray message,
                           std::shared_ptr<ReplyRace> race)
{
    std::optional<QByteArray> reply;
    try {
        reply = co_await connection->tunnelProviderSession()->sendProviderMessage(std::move(message));
    } catch (...) {
        reply.reset();
    }
    race->finish(std::move(reply));
}

int millisecondsFor(double seconds)
{
    if (!(seconds > 0))
        return 0;
    return int(std::min(std::ceil(seconds * 1000), double(INT_MAX)));
}

} // namespace

// Hears the activation request on behalf of the controller; kept by the request only weakly,
// and it forgets a controller that is gone.
class TunnelController::Delegate final : public SystemExtensionRequestDelegate {
public:
    explicit Delegate(TunnelController* controller)
        : m_controller(controller)
    {
    }

    SystemExtensionReplacementAction actionForReplacingExtension(SystemExtensionRequest&,
                                                                 const SystemExtensionProperties&,
                                                                 const SystemExtensionProperties&) override
    {
        // The copy that ships with the application always wins.
        return SystemExtensionReplacementAction::replace;
    }

    void requestNeedsUserApproval(SystemExtensionRequest&) override
    {
        later([](TunnelController& c) { c.activationNeedsApproval(); });
    }

    void requestDidFinish(SystemExtensionRequest&, SystemExtensionRequestResult) override
    {
        // Done now and done after a restart both count as success.
        later([](TunnelController& c) { c.activationFinished(); });
    }

    void requestDidFail(SystemExtensionRequest&, const Error& error) override
    {
        later([error = Error(error)](TunnelController& c) { c.activationFailed(error); });
    }

private:
    // State changes happen in a main-thread turn of their own, after the callback has returned.
    template<typename Action> void later(Action action)
    {
        QPointer<TunnelController> controller = m_controller;
        QTimer::singleShot(0, controller, [controller, action] {
            if (controller)
                action(*controller);
        });
    }

    QPointer<TunnelController> m_controller;
};

TunnelController::Clock TunnelController::steadyClock()
{
    return [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}

TunnelController::TunnelController(VPNPreferences& preferences, VPNStatusNotificationCenter& notifications,
                                   SystemExtensionManager& extensions, SleepFunction sleep, Clock clock,
                                   double sendTimeout, QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_notifications(notifications)
    , m_extensions(extensions)
    , m_sleep(std::move(sleep))
    , m_clock(std::move(clock))
    , m_sendTimeout(sendTimeout)
    , m_delegate(std::make_shared<Delegate>(this))
{
}

TunnelController::~TunnelController()
{
    if (m_observer)
        m_notifications.removeObserver(*m_observer);
}

void TunnelController::setStatus(VPNStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
}

void TunnelController::setExtensionState(ExtensionState state)
{
    if (m_extensionState == state)
        return;
    m_extensionState = std::move(state);
    Q_EMIT extensionStateChanged(m_extensionState);
}

QCoro::Task<> TunnelController::activateExtension(CancelToken token)
{
    if (m_extensionState.kind() == ExtensionState::Case::ready)
        co_return;
    token.throwIfCancelled();
    setExtensionState(ExtensionState::installing());

    // A caller still waiting for an earlier request is carried along by this one, so whichever
    // request answers first ends both waits.
    auto waiter = std::make_shared<ActivationWaiter>();
    waiter->adopt(std::exchange(m_activation, waiter));

    auto request = m_extensions.activationRequest(providerBundleIdentifier);
    request->setDelegate(m_delegate);
    m_extensions.submitRequest(request);

    co_await waiter->wait(token);
    setExtensionState(ExtensionState::ready());
}

void TunnelController::activationNeedsApproval()
{
    setExtensionState(ExtensionState::needsApproval());
}

void TunnelController::activationFinished()
{
    // Set here as well as by the waiting caller: a caller that was cancelled meanwhile is no
    // longer there to do it, and the provider is active all the same.
    setExtensionState(ExtensionState::ready());
    if (auto waiter = std::exchange(m_activation, {}))
        waiter->resume(nullptr);
}

void TunnelController::activationFailed(const Error& error)
{
    setExtensionState(ExtensionState::failed(error.localizedDescription()));
    if (auto waiter = std::exchange(m_activation, {}))
        waiter->resume(std::make_exception_ptr(error));
}

QCoro::Task<> TunnelController::loadProfile()
{
    std::vector<std::shared_ptr<TunnelProviderManager>> managers;
    try {
        managers = co_await m_preferences.loadAllFromPreferences();
    } catch (...) {
        managers.clear();
    }
    std::shared_ptr<TunnelProviderManager> found;
    for (const auto& candidate : managers) {
        const auto protocol = candidate->protocolConfiguration();
        if (protocol && protocol->isTunnelProvider() &&
            protocol->providerBundleIdentifier == providerBundleIdentifier) {
            found = candidate;
            break;
        }
    }
    m_manager = found;
    observeStatus();
}

void TunnelController::observeStatus()
{
    if (m_observer) {
        m_notifications.removeObserver(*m_observer);
        m_observer.reset();
    }
    refreshStatus();
    const auto connection = m_manager ? m_manager->connection() : nullptr;
    QPointer<TunnelController> self = this;
    m_observer = m_notifications.addObserver(connection.get(), [self] {
        if (self)
            self->refreshStatus();
    });
}

void TunnelController::refreshStatus()
{
    setStatus(m_manager ? m_manager->connection()->status() : VPNStatus::invalid);
}

QCoro::Task<> TunnelController::startTunnel(QMap<QString, QString> options, QString serverAddress,
                                            CancelToken token)
{
    co_await activateExtension(token);
    auto manager = co_await saveProfile(std::move(serverAddress));
    co_await manager->connection()->startVPNTunnel(std::move(options));
}

QCoro::Task<std::shared_ptr<TunnelProviderManager>> TunnelController::saveProfile(QString serverAddress)
{
    auto manager = m_manager ? m_manager : m_preferences.makeManager();
    const auto existing = manager->protocolConfiguration();
    VPNProtocol protocol = existing && existing->isTunnelProvider() ? *existing : VPNProtocol{};
    protocol.providerBundleIdentifier = providerBundleIdentifier;
    protocol.serverAddress = std::move(serverAddress);
    protocol.includeAllNetworks = false;
    protocol.excludeLocalNetworks = true;
    manager->setProtocolConfiguration(std::move(protocol));
    manager->setLocalizedDescription(profileDescription);
    manager->setEnabled(true);

    co_await manager->saveToPreferences();
    co_await manager->loadFromPreferences();
    m_manager = manager;
    observeStatus();
    co_return manager;
}

QCoro::Task<> TunnelController::waitUntilStopped(double timeoutSeconds, CancelToken token)
{
    const double deadline = m_clock() + timeoutSeconds;
    for (;;) {
        if (!(m_clock() < deadline))
            co_return;
        if (m_status == VPNStatus::disconnected || m_status == VPNStatus::invalid)
            co_return;
        try {
            co_await m_sleep(0.25, token);
        } catch (...) {
            co_return;
        }
    }
}

QCoro::Task<> TunnelController::removeProfile()
{
    if (auto manager = m_manager) {
        manager->connection()->stopVPNTunnel();
        try {
            co_await manager->removeFromPreferences();
        } catch (...) {
        }
    }
    m_manager.reset();
    observeStatus();
}

QCoro::Task<std::optional<QByteArray>> TunnelController::send(ProviderCommand command, CancelToken token)
{
    if (!m_manager)
        co_return std::nullopt;
    auto connection = m_manager->connection();
    if (!connection || !connection->tunnelProviderSession())
        co_return std::nullopt;
    if (m_status != VPNStatus::connecting && m_status != VPNStatus::connected &&
        m_status != VPNStatus::reasserting)
        co_return std::nullopt;
    auto message = command.encode();
    if (!message || token.isCancelled())
        co_return std::nullopt;

    auto race = std::make_shared<ReplyRace>();
    race->timer.setSingleShot(true);
    auto* raw = race.get();
    QObject::connect(&race->timer, &QTimer::timeout, [raw] { raw->finish(std::nullopt); });
    race->cancelRegistration = token.onCancel([raw] { raw->timer.start(0); });
    race->timer.start(millisecondsFor(m_sendTimeout));
    carryMessage(std::move(connection), std::move(*message), race);
    // A named awaiter: g++ 12 destroys a temporary awaiter twice when a co_await of it does not
    // suspend (a reply that came at once).
    ReplyAwaiter awaiter{race};
    co_return co_await awaiter;
}

} // namespace tarvelock
