/*
 * Puts an app model on top of fakes and drives it through launch, tunnel changes, status replies
 * and extension activation. The constructor wires the fakes into the model, and the store
 * functions fill them before start() adds a VPN profile and launches. After that each step changes
 * a fake and spins the event loop until the model shows the effect, so its bool result tells
 * whether that was seen.
 */
#include "tests/panel-views/PanelHarness.h"

#include "tests/support/WaitUntil.h"

#include "TarvelockCore/TaskHandle.h"
#include "TarvelockKit/Store/TokenStore.h"

#include "platform/fake/FakeSystemExtensionRequest.h"

#include <QCoreApplication>

namespace tarvelock::test {

namespace {

QCoro::Task<std::optional<Bytes>> answerWith(std::optional<QByteArray> reply)
{
    co_return reply;
}

} // namespace

PanelHarness::PanelHarness(QString analyticsEndpoint)
{
    // Every request gets an empty 204 that echoes its URL, so nothing leaves the process.
    http = std::make_shared<FakeHttpSession>([](const HttpRequest& request) {
        HttpResponse response;
        response.statusCode = 204;
        response.url = request.url;
        return HttpSession::Result{QByteArray(), response};
    });
    // The shared fakes stay reachable through the harness members, so a test can read, say, the
    // copies on the pasteboard that the model wrote to.
    AppModelDependencies dependencies;
    dependencies.tunnel = std::make_unique<TunnelController>(preferences, center, extensions);
    dependencies.keychain = keychain;
    dependencies.defaults = defaults;
    dependencies.http = http;
    dependencies.host = std::make_shared<FakeHostInfo>();
    dependencies.urlOpener = opener;
    dependencies.pasteboard = pasteboard;
    dependencies.keyboard = std::make_shared<FakeKeyboardModifiers>();
    dependencies.loginItems = std::make_shared<FakeLoginItems>();
    dependencies.appearance = appearance;
    dependencies.analyticsEndpoint = std::move(analyticsEndpoint);
    dependencies.analyticsSiteID = QStringLiteral("7");
    m_model = std::make_unique<AppModel>(std::move(dependencies));
}

PanelHarness::~PanelHarness()
{
    // The activation coroutine reaches the tunnel through the model, so it is cancelled and given
    // turns to unwind before the model goes. The later turns run what the model's end leaves
    // posted, while the fakes still exist.
    m_activation.cancel();
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    m_model.reset();
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
}

void PanelHarness::storeDevice(const QString& panelURL)
{
    StoredDevice device{panelURL, QStringLiteral("device-7"), QStringLiteral("stored-token-secret")};
    // Appends without replacing: a second call leaves two items.
    keychain->items.push_back(
        {{TokenStore::appService, TokenStore::deviceAccount, std::nullopt, true}, device.encode()});
}

void PanelHarness::storeMember(const Member& member)
{
    defaults->setData(AppModel::memberKey, member.toJson());
}

void PanelHarness::storeAddress(const QString& address)
{
    defaults->setString(AppModel::addressKey, address);
}

bool PanelHarness::start(VPNStatus status)
{
    VPNProtocol protocol;
    protocol.providerBundleIdentifier = TunnelController::providerBundleIdentifier;
    protocol.serverAddress = QStringLiteral("stored.panel.test");
    const auto id = preferences.addProfile(protocol, TunnelController::profileDescription);
    session = preferences.session(id);
    session->setStatus(status);
    // Reads statusReply anew for each message, so a later giveStatusBytes() needs no new replier.
    // Other messages, and status queries before a reply is set, get nullopt.
    session->replier = [this](QByteArray message, CancelToken) {
        return answerWith(message.contains("\"status\"") ? statusReply : std::nullopt);
    };
    m_model->start();
    // A matching status alone is not enough: the observer must be in place too, or later changes
    // could go unseen.
    return waitUntil([&] { return tunnel().observer().has_value() && tunnel().status() == status; });
}

// Needs start() first, which sets the session.
bool PanelHarness::setStatus(VPNStatus status)
{
    session->setStatus(status);
    return waitUntil([&] { return tunnel().status() == status; });
}

bool PanelHarness::giveStatus(const EngineStatus& status)
{
    return giveStatusBytes(status.toJson());
}

// True means the refresh ended, not that the bytes were a valid status.
bool PanelHarness::giveStatusBytes(const QByteArray& json)
{
    statusReply = json;
    bool done = false;
    TaskHandle::start([this, &done](CancelToken) -> QCoro::Task<> {
        co_await m_model->refresh();
        done = true;
    });
    return waitUntil([&] { return done; });
}

bool PanelHarness::activate()
{
    m_activation = TaskHandle::start(
        [this](CancelToken token) -> QCoro::Task<> { co_await tunnel().activateExtension(token); });
    return waitUntil([&] { return !extensions.submitted.empty(); });
}

bool PanelHarness::needApproval()
{
    // The order matters: last() has a request to act on only once activate() has seen one
    // submitted.
    return activate() && extensions.last().needApproval() &&
           waitUntil([&] { return tunnel().extensionState() == ExtensionState::needsApproval(); });
}

bool PanelHarness::failActivation(const QString& message)
{
    // Only the kind of state is compared, so a test checks the message itself.
    return activate() &&
           extensions.last().fail(Error(QStringLiteral("OSSystemExtensionErrorDomain"), 4, message)) &&
           waitUntil([&] { return tunnel().extensionState().kind() == ExtensionState::Case::failed; });
}

} // namespace tarvelock::test
