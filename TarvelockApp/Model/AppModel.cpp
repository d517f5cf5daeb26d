#include "TarvelockApp/Model/AppModel.h"

#include "TarvelockCore/BackgroundRelease.h"
#include "TarvelockCore/CancellationError.h"
#include "TarvelockCore/Error.h"
#include "TarvelockCore/ParallelLoop.h"
#include "TarvelockCore/URLError.h"
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Json/Utf8.h"
#include "TarvelockKit/Panel/PanelDefaults.h"
#include "TarvelockKit/Panel/PanelProblem.h"
#include "TarvelockKit/Panel/URLSessionTransport.h"
#include "TarvelockKit/Status/StatusRelease.h"
#include "TarvelockKit/Store/KeychainError.h"
#include "TarvelockKit/Usage/Analytics.h"

#include <QTimer>

namespace tarvelock {

namespace {

const QString vpnErrorDomain = QStringLiteral("NEVPNErrorDomain");
const QString extensionErrorDomain = QStringLiteral("OSSystemExtensionErrorDomain");
// What a failure that is no error of ours says; it should never reach the user.
const char* const unknownFailure =
    QT_TRANSLATE_NOOP("tarvelock::AppModel", "The operation couldn't be completed.");

} // namespace

AppModel::AppModel(AppModelDependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_tunnel(std::move(dependencies.tunnel))
    , m_keychain(std::move(dependencies.keychain))
    , m_defaults(std::move(dependencies.defaults))
    , m_http(std::move(dependencies.http))
    , m_host(std::move(dependencies.host))
    , m_urlOpener(std::move(dependencies.urlOpener))
    , m_pasteboard(std::move(dependencies.pasteboard))
    , m_keyboard(std::move(dependencies.keyboard))
    , m_loginItems(std::move(dependencies.loginItems))
    , m_appearance(std::move(dependencies.appearance))
    , m_now(std::move(dependencies.now))
    , m_sleep(std::move(dependencies.sleep))
    , m_openSignInWindow(std::move(dependencies.openSignInWindow))
    , m_closeSignInWindow(std::move(dependencies.closeSignInWindow))
    , m_analyticsEndpoint(std::move(dependencies.analyticsEndpoint))
    , m_analyticsSiteID(std::move(dependencies.analyticsSiteID))
    , m_transport(std::make_shared<URLSessionTransport>(m_http))
    , m_tokens(TokenStore::forApp(*m_keychain))
    , m_keychainWatch(std::move(dependencies.keychainWatch))
    , m_signOutFlow(*this, {dependencies.signOutTimeout.value_or(signOutTimeout),
                            dependencies.signOutPanelTimeout.value_or(signOutPanelTimeout),
                            dependencies.signOutStopTimeout.value_or(signOutStopTimeout)})
{
    if (m_keychainWatch)
        m_keychainWatch->setReadableHandler([this] { retryLockedKeychain(); });
}

AppModel::~AppModel()
{
    // Tasks check the life token after every wait, so none of them writes to the model from here on.
    m_life.reset();
    if (m_keychainWatch)
        m_keychainWatch->setReadableHandler({});
    m_signInFlow.cancelTask();
    m_poller.cancel();
    for (const auto& task : m_background)
        task.cancel();
    for (const auto& task : m_starts)
        task.cancel();
    m_lifetime.cancel();
    QObject::disconnect(m_statusSubscription);
}

void AppModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT changed();
}

void AppModel::setDevice(std::optional<StoredDevice> device)
{
    if (m_device == device)
        return;
    m_device = std::move(device);
    Q_EMIT changed();
}

void AppModel::setSignIn(SignIn state)
{
    if (m_signIn == state)
        return;
    m_signIn = std::move(state);
    Q_EMIT changed();
}

void AppModel::setEngine(std::optional<EngineStatus> engine)
{
    // Whatever status comes now, it was not read from that reply.
    m_engineReply.reset();
    if (!engine && !m_engine)
        return;
    // While the polls run, each status takes the room of the one before it.
    const auto then =
        engine && isPolling() ? BackgroundRelease::Then::keepMemory : BackgroundRelease::Then::giveBackMemory;
    StatusRelease::release(std::exchange(m_engine, std::move(engine)), then);
    ++m_engineGeneration;
    Q_EMIT changed();
}

void AppModel::setMember(std::optional<Member> member)
{
    if (m_member == member)
        return;
    m_member = std::move(member);
    Q_EMIT changed();
}

void AppModel::setAddress(std::optional<QString> address)
{
    if (m_address == address)
        return;
    m_address = std::move(address);
    Q_EMIT changed();
}

void AppModel::setError(std::optional<QString> error)
{
    if (m_error == error)
        return;
    m_error = std::move(error);
    Q_EMIT changed();
}

void AppModel::setPreviewConnected(std::optional<bool> connected)
{
    if (m_previewConnected == connected)
        return;
    m_previewConnected = connected;
    Q_EMIT changed();
}

void AppModel::showSample(Sample sample)
{
    setDevice(std::move(sample.device));
    setSignIn(std::move(sample.signIn));
    setEngine(std::move(sample.engine));
    setMember(std::move(sample.member));
    setAddress(std::move(sample.address));
    setPreviewConnected(sample.connected);
}

void AppModel::setSignInWindowOperations(std::function<void()> open, std::function<void()> close)
{
    m_openSignInWindow = std::move(open);
    m_closeSignInWindow = std::move(close);
}

void AppModel::closeSignInWindow() const
{
    if (m_closeSignInWindow)
        m_closeSignInWindow();
}

Analytics& AppModel::analytics()
{
    if (!m_analytics) {
        Analytics::Properties base{
            {QStringLiteral("version"), bundleVersion()},
            {QStringLiteral("os"), QStringLiteral("macos")},
            {QStringLiteral("os_version"), m_host->osVersion()},
            {QStringLiteral("arch"), QStringLiteral("x86_64")},
            {QStringLiteral("locale"), m_host->localeIdentifier()},
        };
        m_analytics = std::make_unique<Analytics>(m_analyticsEndpoint, m_analyticsSiteID, m_defaults,
                                                  m_transport, std::move(base));
    }
    return *m_analytics;
}

void AppModel::startBackground(std::function<QCoro::Task<>(CancelToken)> body)
{
    std::erase_if(m_background, [](const TaskHandle& task) { return task.isFinished(); });
    m_background.push_back(TaskHandle::start(std::move(body)));
}

void AppModel::track(UsageEvent event)
{
    startBackground([this, life = Life(m_life), event](CancelToken token) -> QCoro::Task<> {
        if (life.expired())
            co_return;
        co_await analytics().track(event, {}, token);
    });
}

// Launch.

void AppModel::start()
{
    loadDevice();

    std::optional<Member> member;
    if (const auto data = m_defaults->data(memberKey)) {
        try {
            member = decodeJson<Member>(*data);
        } catch (...) {
            member.reset();
        }
    }
    setMember(std::move(member));
    setAddress(m_defaults->string(addressKey));

    startBackground([this, life = Life(m_life)](CancelToken token) { return launch(life, token); });
}

void AppModel::loadDevice()
{
    std::optional<StoredDevice> stored;
    bool unreadable = false;
    try {
        stored = m_tokens.load();
    } catch (const KeychainError&) {
        // A store that is locked or does not answer may hold the record all the same: it is
        // read again when the store has news, never taken for signed out.
        unreadable = true;
    } catch (...) {
        // A record that does not decode reads as signed out.
        stored.reset();
    }
    const bool changedLock = std::exchange(m_keychainLocked, unreadable) != unreadable;
    if (m_device == stored) {
        if (changedLock)
            Q_EMIT changed();
        return;
    }
    setDevice(std::move(stored));
}

void AppModel::retryLockedKeychain()
{
    if (!m_keychainLocked)
        return;
    loadDevice();
    // A tunnel that was already running when the store could not be read gets the credentials
    // now, as the launch would have given them; before the launch got that far, it does.
    if (m_device && m_launchedTunnel && isConnected()) {
        const auto command =
            ProviderCommand::token(m_device->panelURL, m_device->deviceID, m_device->deviceToken);
        startBackground([this, command, life = Life(m_life)](CancelToken token) -> QCoro::Task<> {
            if (!life.expired())
                co_await m_tunnel->send(command, token);
        });
    }
}

QCoro::Task<> AppModel::launch(Life life, CancelToken token)
{
    co_await m_tunnel->loadProfile();
    if (life.expired())
        co_return;
    m_lastStatus = m_tunnel->status();
    QObject::disconnect(m_statusSubscription);
    m_statusSubscription = connect(m_tunnel.get(), &TunnelController::statusChanged, this,
                                   [this](VPNStatus status) { statusChanged(status); });
    statusChanged(m_tunnel->status());

    co_await analytics().track(UsageEvent::appOpened, {}, token);
    if (life.expired())
        co_return;

    // A tunnel that was already running gets the credentials of this launch.
    m_launchedTunnel = true;
    if (m_device && isConnected()) {
        const auto command =
            ProviderCommand::token(m_device->panelURL, m_device->deviceID, m_device->deviceToken);
        co_await m_tunnel->send(command, token);
    }
}

void AppModel::statusChanged(VPNStatus status)
{
    if (status == VPNStatus::disconnected && m_lastStatus == VPNStatus::connected)
        track(UsageEvent::disconnected);
    if (status == VPNStatus::connected && m_lastStatus != VPNStatus::connected)
        track(UsageEvent::connected);
    if (status != VPNStatus::connected)
        setEngine(std::nullopt);
    Q_EMIT changed();
    m_lastStatus = status;
}

// Status poll.

void AppModel::startPolling()
{
    m_poller.cancel();
    m_poller = TaskHandle::start([this, life = Life(m_life)](CancelToken token) -> QCoro::Task<> {
        for (;;) {
            if (token.isCancelled() || life.expired())
                co_return;
            co_await refresh(token);
            if (life.expired())
                co_return;
            try {
                co_await m_sleep(pollInterval, token);
            } catch (...) {
                // A cancelled sleep only ends the wait; the check above then ends the poll.
            }
        }
    });
}

void AppModel::stopPolling()
{
    m_poller.cancel();
    m_poller = {};
    m_engineReply.reset();
    m_tunnel->forgetReplies();
    // The parser that read a large status between the polls is not needed until they resume,
    // nor the threads that read it in parts with their own parsers, nor the room that the
    // statuses the polls replaced left free.
    JsonDocument::letGoOfLargeParser();
    ParallelLoop::letGo();
    // On the next turn: a poll that was waiting for its reply lets go of what it holds only as
    // its cancellation is delivered, and the views let go of what they built on the status once
    // this returns. Room freed after the give-back would stay resident until the next one.
    QTimer::singleShot(0, this, [] { BackgroundRelease::giveBackMemory(); });
}

QCoro::Task<> AppModel::refresh(CancelToken token)
{
    if (!isConnected())
        co_return;
    const Life life(m_life);
    // The reply the status was read from goes along, with no copy left here: the provider
    // answers with the same bytes for as long as nothing changes, and the tunnel then gives
    // that very reply back; a changed one may be read into its room, so that a large Network
    // is never held as two replies.
    const std::uint64_t shown = m_engineReply ? m_engineReply->id() : 0;
    const std::uint64_t generation = m_engineGeneration;
    const auto reply =
        co_await m_tunnel->send(ProviderCommand::status(), token, std::exchange(m_engineReply, std::nullopt));
    if (life.expired() || !reply)
        co_return;
    // A status set meanwhile (none, as the tunnel dropped) is not the one that reply told.
    if (shown != 0 && reply->id() == shown && generation == m_engineGeneration) {
        if (isPolling())
            m_engineReply = reply;
        else
            m_tunnel->forgetReplies();
        co_return;
    }

    EngineStatus status;
    try {
        status = decodeJson<EngineStatus>(*reply);
    } catch (...) {
        co_return;
    }

    std::optional<Member> newMember;
    if (status.member && (!m_member || *m_member != *status.member))
        newMember = status.member;
    std::optional<QString> newAddress;
    if (status.thisDevice && (!m_address || *m_address != fromUtf8(status.thisDevice->address)))
        newAddress = fromUtf8(status.thisDevice->address);

    setEngine(std::move(status));
    if (isPolling())
        m_engineReply = *reply;
    else
        m_tunnel->forgetReplies();
    if (newMember) {
        m_defaults->setData(memberKey, newMember->toJson());
        setMember(std::move(newMember));
    }
    if (newAddress) {
        m_defaults->setString(addressKey, *newAddress);
        setAddress(std::move(newAddress));
    }
}

// Connect switch and allow incoming.

QString AppModel::serverAddress() const
{
    const auto host = panelURL().host();
    return host.isEmpty() ? QStringLiteral("tarvelock") : host;
}

void AppModel::setConnected(bool on)
{
    if (!m_device)
        return;
    setError(std::nullopt);
    if (!on) {
        // The last press wins: a start still on its way would bring the tunnel up again after
        // this stop.
        cancelPendingStarts();
        if (const auto& manager = m_tunnel->manager())
            manager->connection()->stopVPNTunnel();
        return;
    }
    QMap<QString, QString> options{
        {QStringLiteral("panel_url"), m_device->panelURL},
        {QStringLiteral("device_id"), m_device->deviceID},
        {QStringLiteral("device_token"), m_device->deviceToken},
    };
    std::erase_if(m_starts, [](const TaskHandle& task) { return task.isFinished(); });
    m_starts.push_back(TaskHandle::start([this, life = Life(m_life), options = std::move(options),
                                          server = serverAddress()](CancelToken token) -> QCoro::Task<> {
        try {
            co_await m_tunnel->startTunnel(options, server, token);
        } catch (const CancellationError&) {
            // A sign-out or the model's end gave up on this start.
        } catch (...) {
            if (!life.expired())
                setError(userMessage(std::current_exception()));
        }
    }));
}

QCoro::Task<> AppModel::setAllowIncoming(bool allow)
{
    const Life life(m_life);
    co_await m_tunnel->send(ProviderCommand::allowIncoming(allow), m_lifetime.token());
    if (life.expired())
        co_return;
    co_await refresh(m_lifetime.token());
}

// Sign-in.

void AppModel::beginSignIn()
{
    // A sign-in would replace the record the locked store may still hold.
    if (m_keychainLocked)
        return;
    m_signInFlow.begin();
}

void AppModel::cancelSignIn()
{
    m_signInFlow.cancel();
}

// Sign-out.

void AppModel::cancelPendingStarts()
{
    for (const auto& task : m_starts)
        task.cancel();
    m_starts.clear();
    if (m_signIn.kind() == SignIn::Case::connecting) {
        cancelSignIn();
        if (m_closeSignInWindow)
            m_closeSignInWindow();
    }
}

QCoro::Task<> AppModel::signOut()
{
    return m_signOutFlow.run();
}

void AppModel::forgetDevice()
{
    try {
        m_tokens.remove();
    } catch (...) {
    }
    setDevice(std::nullopt);
    setEngine(std::nullopt);
    setMember(std::nullopt);
    setAddress(std::nullopt);
    m_defaults->remove(memberKey);
    m_defaults->remove(addressKey);
    setBusy(false);
}

// Derived values.

QString AppModel::userMessage(const std::exception& error)
{
    if (const auto* problem = dynamic_cast<const PanelProblem*>(&error))
        return problem->localizedDescription();
    if (const auto* urlError = dynamic_cast<const URLError*>(&error)) {
        switch (urlError->urlCode()) {
        case URLError::Code::notConnectedToInternet:
        case URLError::Code::cannotFindHost:
        case URLError::Code::cannotConnectToHost:
        case URLError::Code::timedOut:
            return cannotReachPanel();
        default:
            break;
        }
    }
    if (const auto* platformError = dynamic_cast<const Error*>(&error)) {
        if (platformError->domain() == vpnErrorDomain || platformError->domain() == extensionErrorDomain)
            return tunnelNotStarted(platformError->localizedDescription());
        return platformError->localizedDescription();
    }
    return QString::fromUtf8(error.what());
}

QString AppModel::userMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return userMessage(failure);
    } catch (...) {
        return tr(unknownFailure);
    }
}

std::optional<QString> AppModel::storedPanelURL() const
{
    return m_defaults->string(panelURLKey);
}

void AppModel::setStoredPanelURL(const std::optional<QString>& text)
{
    if (text)
        m_defaults->setString(panelURLKey, *text);
    else
        m_defaults->remove(panelURLKey);
}

QCoro::Task<std::optional<QByteArray>> AppModel::fetchPicture(QUrl url, CancelToken token)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        co_return std::nullopt;
    // The session is held by the request, so a model that goes away meanwhile takes nothing with it.
    const auto http = m_http;
    HttpRequest request;
    request.url = url;
    try {
        const auto result = co_await http->send(std::move(request), token);
        if (!result.response || result.response->statusCode < 200 || result.response->statusCode > 299)
            co_return std::nullopt;
        co_return result.body;
    } catch (...) {
        // A picture that cannot be fetched leaves the initials; nothing is reported.
        co_return std::nullopt;
    }
}

QUrl AppModel::panelURL() const
{
    const auto stored = m_defaults->string(panelURLKey);
    if (!stored)
        return PanelDefaults::defaultURL();
    const QUrl url(*stored, QUrl::StrictMode);
    return acceptsPanelURL(url) ? url : PanelDefaults::defaultURL();
}

bool AppModel::acceptsPanelURL(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    return url.scheme() == u"https" || url.host() == u"localhost" || url.host() == u"127.0.0.1";
}

bool AppModel::isConnected() const
{
    if (m_previewConnected)
        return *m_previewConnected;
    return m_tunnel->status() == VPNStatus::connected;
}

QString AppModel::hostLabel() const
{
    const auto name = m_host->computerName();
    if (!name || name->isEmpty())
        return QStringLiteral("Mac");
    return *name;
}

QString AppModel::bundleVersion() const
{
    return m_host->bundleVersion().value_or(QStringLiteral("0"));
}

const QString& AppModel::licenseText() const
{
    if (!m_licenseText)
        m_licenseText = m_host->licenseText();
    return *m_licenseText;
}

} // namespace tarvelock
