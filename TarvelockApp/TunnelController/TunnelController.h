#pragma once

#include "TarvelockApp/TunnelController/ExtensionState.h"
#include "TarvelockApp/TunnelController/ProviderCommand.h"
#include "TarvelockApp/TunnelController/TurnQueue.h"

#include "TarvelockCore/Bytes.h"
#include "TarvelockCore/CancelToken.h"
#include "TarvelockCore/Sleep.h"

#include "platform/SystemExtensionManager.h"
#include "platform/TunnelProviderManager.h"
#include "platform/VPNPreferences.h"
#include "platform/VPNStatusNotificationCenter.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tarvelock {

class ActivationWaiter;

// Owns the client's tunnel profile: activates the provider, saves the profile, starts and stops
// the tunnel, follows its status and carries commands to the running provider. A main-thread
// object; every change of `status` or `extensionState` is signalled on the main thread.
class TunnelController : public QObject {
    Q_OBJECT

public:
    static inline const QString providerBundleIdentifier = QStringLiteral("world.orvane.tarvelock.tunnel");
    static inline const QString profileDescription = QStringLiteral("Tarvelock");

    // Monotonic seconds.
    using Clock = std::function<double()>;
    static Clock steadyClock();

    TunnelController(VPNPreferences& preferences, VPNStatusNotificationCenter& notifications,
                     SystemExtensionManager& extensions, SleepFunction sleep = realSleep(),
                     Clock clock = steadyClock(), double sendTimeout = 10, QObject* parent = nullptr);
    ~TunnelController() override;

    VPNStatus status() const { return m_status; }
    const ExtensionState& extensionState() const { return m_extensionState; }
    const std::shared_ptr<TunnelProviderManager>& manager() const { return m_manager; }
    std::optional<VPNStatusNotificationCenter::ObserverID> observer() const { return m_observer; }
    bool hasPendingActivation() const { return m_activation != nullptr; }
    // A load, save or removal of the profile is under way.
    bool isBusyWithTheProfile() const { return m_profileTurns.isBusy(); }

    // Returns once the provider is active; fails with the activation error, or with
    // CancellationError when `token` is cancelled while waiting.
    QCoro::Task<> activateExtension(CancelToken token = {});

    // Finds the client's profile among those saved; never fails. A save or removal that comes
    // first wins: the load then keeps the profile as it is.
    QCoro::Task<> loadProfile();
    void observeStatus();

    // Fails with CancellationError when `token` is cancelled before the start reaches the tunnel.
    QCoro::Task<> startTunnel(QMap<QString, QString> options, QString serverAddress, CancelToken token = {});
    // Loading, saving and removing the profile take turns, so overlapping starts share one profile.
    QCoro::Task<std::shared_ptr<TunnelProviderManager>> saveProfile(QString serverAddress);
    // Ends when the tunnel is stopped or the time is up, whichever comes first; never fails.
    QCoro::Task<> waitUntilStopped(double timeoutSeconds, CancelToken token = {});
    QCoro::Task<> removeProfile();

    // The provider's reply, or nothing: no profile, a status that takes no commands, a refused
    // message, no answer within the send time-out or a cancelled token all give nothing. A reply
    // with the bytes of `likely` comes as `likely` itself, and a changed one may take its room
    // (see TunnelProviderSession).
    QCoro::Task<std::optional<Bytes>> send(ProviderCommand command, CancelToken token = {},
                                           std::optional<Bytes> likely = std::nullopt);
    // The caller keeps no reply to pass as `likely` any longer (see TunnelProviderSession).
    void forgetReplies();

Q_SIGNALS:
    void statusChanged(tarvelock::VPNStatus status);
    void extensionStateChanged(const tarvelock::ExtensionState& state);

private:
    class Delegate;
    friend class Delegate;

    // Takes the first profile of this client that the service lists, or none. The caller holds
    // the profile turn.
    QCoro::Task<> findProfile();
    QCoro::Task<> forgetGoneProfile();
    void setStatus(VPNStatus status);
    void setExtensionState(ExtensionState state);
    void refreshStatus();
    void activationNeedsApproval();
    void activationFinished();
    void activationFailed(const Error& error);

    VPNPreferences& m_preferences;
    VPNStatusNotificationCenter& m_notifications;
    SystemExtensionManager& m_extensions;
    SleepFunction m_sleep;
    Clock m_clock;
    double m_sendTimeout;
    std::shared_ptr<Delegate> m_delegate;

    VPNStatus m_status = VPNStatus::invalid;
    ExtensionState m_extensionState;
    std::shared_ptr<TunnelProviderManager> m_manager;
    std::optional<VPNStatusNotificationCenter::ObserverID> m_observer;
    std::shared_ptr<ActivationWaiter> m_activation;
    TurnQueue m_profileTurns;
    // Counts the saves and removals, so that a load can tell it was overtaken.
    std::uint64_t m_profileChanges = 0;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

} // namespace tarvelock
