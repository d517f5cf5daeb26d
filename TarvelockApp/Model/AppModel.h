#pragma once

#include "TarvelockApp/Model/AppModelDependencies.h"
#include "TarvelockApp/Model/SignIn.h"
#include "TarvelockApp/Model/SignInFlow.h"
#include "TarvelockApp/Model/SignOutFlow.h"

#include "TarvelockCore/Bytes.h"
#include "TarvelockCore/TaskHandle.h"
#include "TarvelockKit/Status/EngineStatus.h"
#include "TarvelockKit/Store/StoredDevice.h"
#include "TarvelockKit/Store/TokenStore.h"
#include "TarvelockKit/Usage/UsageEvent.h"

#include <QObject>
#include <QUrl>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace tarvelock {

class Analytics;
class PanelTransport;

// The client's one observable state and every action the views take. A main-thread object:
// its fields are read and written on the main thread only, its longer actions run as tasks
// there, and `changed` is emitted after every change of a published field.
class AppModel : public QObject {
    Q_OBJECT

public:
    static inline const QString memberKey = QStringLiteral("member");
    static inline const QString addressKey = QStringLiteral("address");
    static inline const QString panelURLKey = QStringLiteral("panelURL");

    // The user's lines, in the language of the catalog loaded when they are asked for.
    static QString cannotReachPanel()
    {
        return tr("Cannot reach the Panel. Check your internet connection and try again.");
    }
    static QString tunnelNotStarted(const QString& reason)
    {
        return tr("macOS did not start the tunnel: %1").arg(reason);
    }
    static QString signInDenied() { return tr("The sign-in was denied in the browser."); }
    static QString signInExpired()
    {
        return tr("The code expired before it was approved. Get a new code and try again.");
    }

    static constexpr double pollInterval = 2;
    // Sign-out ends within `signOutTimeout` whatever fails. The Panel's removal of the device
    // has at most `signOutPanelTimeout` of it; telling the engine and waiting for the tunnel to
    // stop, at most `signOutStopTimeout`; the profile removal, what is left.
    static constexpr double signOutTimeout = 20;
    static constexpr double signOutPanelTimeout = 3;
    static constexpr double signOutStopTimeout = 15;

    // Builds the model; loads nothing and starts nothing.
    explicit AppModel(AppModelDependencies dependencies, QObject* parent = nullptr);
    ~AppModel() override;

    // The model of the process over the real platform, created on first use.
    static AppModel& shared();

    // Published fields.
    const std::optional<StoredDevice>& device() const { return m_device; }
    // The secret store could not be read at start (locked, or not answering): a device may be
    // stored all the same, so there is no device and no sign-in until it can be read.
    bool keychainLocked() const { return m_keychainLocked; }
    const SignIn& signIn() const { return m_signIn; }
    // Whether the sign-in page of the code shown now was handed to a browser; false when no
    // browser could be opened for it, so that the view shows the address to open elsewhere.
    bool signInPageOpened() const { return m_signInPageOpened; }
    const std::optional<EngineStatus>& engine() const { return m_engine; }
    // Counts the statuses set, so that a view can tell a new status from any other change.
    std::uint64_t engineGeneration() const { return m_engineGeneration; }
    const std::optional<Member>& member() const { return m_member; }
    const std::optional<QString>& address() const { return m_address; }
    const std::optional<QString>& error() const { return m_error; }
    bool busy() const { return m_busy; }
    // The menu panel's Sign out action sets this just before it runs `signOut`.
    void setBusy(bool busy);

    TunnelController& tunnel() const { return *m_tunnel; }
    // The usage sender, created on first use.
    Analytics& analytics();

    // The desktop facilities for the views; each must have been given at construction.
    Pasteboard& pasteboard() const { return *m_pasteboard; }
    UrlOpener& urlOpener() const { return *m_urlOpener; }
    KeyboardModifiers& keyboard() const { return *m_keyboard; }
    LoginItems& loginItems() const { return *m_loginItems; }
    Appearance& appearance() const { return *m_appearance; }

    // The bytes at an http or https `url`, fetched through the model's HTTP session; nothing for
    // any other URL, a failed request or an answer outside 2xx. The avatars' picture loader.
    QCoro::Task<std::optional<QByteArray>> fetchPicture(QUrl url, CancelToken token);

    // The text stored under "panelURL" as it was typed, before any check; none removes it.
    std::optional<QString> storedPanelURL() const;
    void setStoredPanelURL(const std::optional<QString>& text);

    // Replaces the tunnel's real status in every test of whether it is connected.
    const std::optional<bool>& previewConnected() const { return m_previewConnected; }
    void setPreviewConnected(std::optional<bool> connected);

    // The published fields of a view drawn over sample data in place of a start.
    struct Sample {
        std::optional<StoredDevice> device;
        SignIn signIn;
        std::optional<EngineStatus> engine;
        std::optional<Member> member;
        std::optional<QString> address;
        bool connected = false;
    };
    void showSample(Sample sample);

    // The user-defaults store the model was built over, for the shell's own keys.
    UserDefaults& defaults() const { return *m_defaults; }

    // The sign-in window operations, for a shell that creates the window after the model.
    void setSignInWindowOperations(std::function<void()> open, std::function<void()> close);
    // Closes the sign-in window when it exists, as a finished sign-in does.
    void closeSignInWindow() const;

    // The launch sequence: loads the stored device, Member and address at once, then follows the
    // tunnel in a task.
    void start();
    // Reads the stored device again while the store could not be read; the store's news and
    // each opening of the panel call it. Does nothing otherwise.
    void retryLockedKeychain();
    // Reacts to a new tunnel status; the status subscription calls it.
    void statusChanged(VPNStatus status);

    void startPolling();
    void stopPolling();
    bool isPolling() const { return m_poller.isValid() && !m_poller.isFinished(); }
    QCoro::Task<> refresh(CancelToken token = {});

    void setConnected(bool on);
    QCoro::Task<> setAllowIncoming(bool allow);

    void beginSignIn();
    void cancelSignIn();
    QCoro::Task<> signOut();

    static QString userMessage(const std::exception& error);
    static QString userMessage(std::exception_ptr error);

    QUrl panelURL() const;
    // A Panel URL the device token may be sent to: a valid, non-empty one, either https or of
    // any scheme on this computer.
    static bool acceptsPanelURL(const QUrl& url);
    bool isConnected() const;
    QString hostLabel() const;
    QString bundleVersion() const;
    // The licence texts shipped with the client, read on first use; empty when missing.
    const QString& licenseText() const;

Q_SIGNALS:
    void changed();

private:
    // The flows are parts of the model: they write its fields through its setters.
    friend class SignInFlow;
    friend class SignOutFlow;

    using Life = std::weak_ptr<const int>;

    QCoro::Task<> launch(Life life, CancelToken token);
    void startBackground(std::function<QCoro::Task<>(CancelToken)> body);
    void cancelPendingStarts();
    void track(UsageEvent event);
    QString serverAddress() const;

    void loadDevice();
    void setDevice(std::optional<StoredDevice> device);
    void setSignIn(SignIn state);
    void setEngine(std::optional<EngineStatus> engine);
    void setMember(std::optional<Member> member);
    void setAddress(std::optional<QString> address);
    void setError(std::optional<QString> error);
    // The end of a sign-out: the stored device and what was learnt about it are gone.
    void forgetDevice();

    std::unique_ptr<TunnelController> m_tunnel;
    std::shared_ptr<Keychain> m_keychain;
    std::shared_ptr<UserDefaults> m_defaults;
    std::shared_ptr<HttpSession> m_http;
    std::shared_ptr<HostInfo> m_host;
    std::shared_ptr<UrlOpener> m_urlOpener;
    std::shared_ptr<Pasteboard> m_pasteboard;
    std::shared_ptr<KeyboardModifiers> m_keyboard;
    std::shared_ptr<LoginItems> m_loginItems;
    std::shared_ptr<Appearance> m_appearance;
    std::function<QDateTime()> m_now;
    SleepFunction m_sleep;
    std::function<void()> m_openSignInWindow;
    std::function<void()> m_closeSignInWindow;
    mutable std::optional<QString> m_licenseText;
    QString m_analyticsEndpoint;
    QString m_analyticsSiteID;

    std::shared_ptr<const PanelTransport> m_transport;
    TokenStore m_tokens;
    std::unique_ptr<Analytics> m_analytics;

    std::shared_ptr<KeychainWatch> m_keychainWatch;

    std::optional<StoredDevice> m_device;
    bool m_keychainLocked = false;
    // The launch has come to handing the stored credentials to a running tunnel.
    bool m_launchedTunnel = false;
    SignIn m_signIn;
    bool m_signInPageOpened = true;
    std::optional<EngineStatus> m_engine;
    std::uint64_t m_engineGeneration = 0;
    // The reply `m_engine` was read from, kept while the polls run: a poll that brings the same
    // bytes again has nothing new to read or tell. A poll hands it to the tunnel while it asks.
    std::optional<Bytes> m_engineReply;
    std::optional<Member> m_member;
    std::optional<QString> m_address;
    std::optional<QString> m_error;
    bool m_busy = false;
    std::optional<bool> m_previewConnected;

    VPNStatus m_lastStatus = VPNStatus::invalid;
    QMetaObject::Connection m_statusSubscription;
    SignInFlow m_signInFlow{*this};
    SignOutFlow m_signOutFlow;
    TaskHandle m_poller;
    std::vector<TaskHandle> m_background;
    // The connect switch's starts, which a sign-out gives up on.
    std::vector<TaskHandle> m_starts;
    // Tasks hold it weakly and stop touching the model once it is gone.
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
    CancelSource m_lifetime;
};

} // namespace tarvelock
