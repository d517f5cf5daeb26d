#include "TarvelockApp/TunnelController/TunnelController.h"

#include "TarvelockApp/TunnelController/ActivationWaiter.h"

#include "TarvelockCore/Error.h"
#include "TarvelockCore/Sleep.h"

#include "platform/TunnelProviderSession.h"

#include <QPointer>
#include <QTimer>

#include <chrono>

namespace tarvelock {

namespace {

// The service does not know the profile (any more): another program removed it, or the
// service lost its state.
bool isGoneProfile(const Error& error)
{
    return error.domain() == u"NEVPNErrorDomain" && error.code() == 6;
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
    const auto changesBefore = m_profileChanges;
    auto turn = m_profileTurns.next();
    co_await turn.wait();
    // A start that saved the profile meanwhile, or a sign-out that removed it, knows better
    // than a list asked for before.
    if (m_profileChanges != changesBefore)
        co_return;
    co_await findProfile();
}

QCoro::Task<> TunnelController::findProfile()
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
    token.throwIfCancelled();
    auto manager = co_await saveProfile(std::move(serverAddress));
    // A start given up while the profile was being saved never reaches the tunnel.
    token.throwIfCancelled();
    std::optional<Error> gone;
    try {
        co_await manager->connection()->startVPNTunnel(std::move(options));
    } catch (const Error& error) {
        if (!isGoneProfile(error))
            throw;
        gone = error;
    }
    if (gone) {
        auto turn = m_profileTurns.next();
        co_await turn.wait();
        if (m_manager == manager)
            co_await forgetGoneProfile();
        throw *gone;
    }
}

QCoro::Task<> TunnelController::forgetGoneProfile()
{
    // This start fails; the next one finds the profile again, or creates it as a first launch does.
    ++m_profileChanges;
    m_manager.reset();
    co_await findProfile();
}

QCoro::Task<std::shared_ptr<TunnelProviderManager>> TunnelController::saveProfile(QString serverAddress)
{
    // One save at a time: the first start creates the profile, and a start that overlaps it
    // waits and then saves that same profile instead of creating another.
    auto turn = m_profileTurns.next();
    co_await turn.wait();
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

    std::optional<Error> gone;
    try {
        co_await manager->saveToPreferences();
        co_await manager->loadFromPreferences();
    } catch (const Error& error) {
        if (!isGoneProfile(error))
            throw;
        gone = error;
    }
    if (gone) {
        co_await forgetGoneProfile();
        throw *gone;
    }
    m_manager = manager;
    ++m_profileChanges;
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
    // After a save still on its way, so that the profile it creates is the one removed.
    auto turn = m_profileTurns.next();
    co_await turn.wait();
    ++m_profileChanges;
    if (auto manager = m_manager) {
        manager->connection()->stopVPNTunnel();
        // A removal that outlasts a sign-out may also outlast the controller.
        const std::weak_ptr<const int> life = m_life;
        try {
            co_await manager->removeFromPreferences();
        } catch (...) {
        }
        if (life.expired())
            co_return;
    }
    m_manager.reset();
    observeStatus();
}

void TunnelController::forgetReplies()
{
    if (!m_manager)
        return;
    if (auto connection = m_manager->connection(); connection && connection->tunnelProviderSession())
        connection->tunnelProviderSession()->forgetReplies();
}

QCoro::Task<std::optional<Bytes>> TunnelController::send(ProviderCommand command, CancelToken token,
                                                         std::optional<Bytes> likely)
{
    if (!m_manager)
        co_return std::nullopt;
    auto connection = m_manager->connection();
    if (!connection || !connection->tunnelProviderSession())
        co_return std::nullopt;
    if (!takesCommands(m_status))
        co_return std::nullopt;
    auto message = command.encode();
    if (!message || token.isCancelled())
        co_return std::nullopt;

    // The wait ends at the time-out or when the caller gives up, whichever comes first; the
    // session then stops waiting too, so nothing stays behind for an answer that never comes.
    CancelSource bounded;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&bounded] { bounded.cancel(); });
    const auto registration = token.onCancel([&bounded] { bounded.cancel(); });
    deadline.start(millisecondsFromSeconds(m_sendTimeout));
    std::optional<Bytes> reply;
    try {
        reply = co_await connection->tunnelProviderSession()->sendProviderMessage(
            std::move(*message), bounded.token(), std::move(likely));
    } catch (...) {
        reply.reset();
    }
    co_return reply;
}

} // namespace tarvelock
