#include "TarvelockApp/Model/SignInFlow.h"

#include "TarvelockApp/Model/AppModel.h"

#include "TarvelockCore/CancellationError.h"
#include "TarvelockKit/Panel/PanelClient.h"
#include "TarvelockKit/Panel/SignInPoller.h"
#include "TarvelockKit/Usage/Analytics.h"

namespace tarvelock {

SignInFlow::SignInFlow(AppModel& model)
    : m_model(model)
{
}

void SignInFlow::begin()
{
    m_task.cancel();
    const auto generation = ++m_generation;
    m_model.setError(std::nullopt);
    m_model.setSignIn(SignIn::starting());
    if (m_model.m_openSignInWindow)
        m_model.m_openSignInWindow();
    m_task = TaskHandle::start([this, generation, life = Life(m_model.m_life)](CancelToken token) {
        return run(generation, life, token);
    });
}

void SignInFlow::cancel()
{
    m_task.cancel();
    m_task = {};
    ++m_generation;
    m_model.setSignIn(SignIn::idle());
}

QCoro::Task<> SignInFlow::run(std::uint64_t generation, Life life, CancelToken token)
{
    AppModel& model = m_model;
    const auto current = [&] { return !life.expired() && isCurrent(generation); };
    try {
        const PanelClient client(model.panelURL(), model.m_transport);
        const DeviceInfo info(model.hostLabel(), QStringLiteral("macos"), model.bundleVersion());
        const auto started = co_await client.startSignIn(info, token);
        if (life.expired())
            co_return;
        if (current()) {
            model.m_signInPageOpened = true;
            model.setSignIn(SignIn::showingCode(started));
            const QUrl verification(started.verificationURL, QUrl::StrictMode);
            // A launcher can take the URL and then find no browser; that failure comes later.
            const auto settled = [this, owner = &model, life, generation](bool opened) {
                if (!opened && !life.expired() && isCurrent(generation) && owner->m_signInPageOpened) {
                    owner->m_signInPageOpened = false;
                    Q_EMIT owner->changed();
                }
            };
            const bool opened = verification.isValid() && !verification.isEmpty() &&
                                model.m_urlOpener->open(verification, settled);
            if (!opened) {
                model.m_signInPageOpened = false;
                Q_EMIT model.changed();
            }
        }

        // The poller's arguments are named values: a temporary passed to a coroutine in the same
        // expression as its co_await is not reliably copied by this compiler.
        SignInPoller::RequestToken requestToken = [client](QString deviceCode, CancelToken pollToken) {
            return client.pollToken(std::move(deviceCode), std::move(pollToken));
        };
        auto polling = SignInPoller::run(started, std::move(requestToken), model.m_sleep, model.m_now, token);
        const auto outcome = co_await std::move(polling);
        if (life.expired())
            co_return;
        switch (outcome.kind()) {
        case SignInOutcome::Kind::denied:
            if (current())
                model.setSignIn(SignIn::failed(AppModel::signInDenied()));
            co_return;
        case SignInOutcome::Kind::expired:
            if (current())
                model.setSignIn(SignIn::failed(AppModel::signInExpired()));
            co_return;
        case SignInOutcome::Kind::approved:
            break;
        }

        if (current())
            model.setSignIn(SignIn::connecting());
        const auto& credentials = *outcome.credentials();
        // The Panel this sign-in asked, even when the setting changed while the code was shown:
        // the credentials belong to it, and the device token is later sent nowhere else.
        // A Panel URL in the credentials is held to the rule of the setting: the device token
        // goes nowhere in clear text but to this computer.
        const QUrl issuedPanel(credentials.panelURL.value_or(QString()), QUrl::StrictMode);
        const bool trusted = AppModel::acceptsPanelURL(issuedPanel);
        StoredDevice record{trusted ? *credentials.panelURL : client.panel().toString(), credentials.deviceID,
                            credentials.deviceToken};
        model.m_tokens.save(record);
        model.setDevice(record);

        co_await model.analytics().track(UsageEvent::signedIn, {}, token);
        if (life.expired())
            co_return;

        QMap<QString, QString> options{
            {QStringLiteral("coordinator_url"), credentials.coordinatorURL},
            {QStringLiteral("auth_key"), credentials.authKey},
            {QStringLiteral("panel_url"), record.panelURL},
            {QStringLiteral("device_id"), credentials.deviceID},
            {QStringLiteral("device_token"), credentials.deviceToken},
            {QStringLiteral("hostname"), model.hostLabel()},
        };
        co_await model.m_tunnel->startTunnel(std::move(options), model.serverAddress(), token);
        if (current()) {
            model.setSignIn(SignIn::idle());
            model.closeSignInWindow();
        }
    } catch (const CancellationError&) {
        if (current())
            model.setSignIn(SignIn::idle());
    } catch (...) {
        if (current())
            model.setSignIn(SignIn::failed(AppModel::userMessage(std::current_exception())));
    }
}

} // namespace tarvelock
