#include "TarvelockApp/Model/SignOutFlow.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Model/StepDeadline.h"

#include "TarvelockKit/Panel/PanelClient.h"

namespace tarvelock {

SignOutFlow::SignOutFlow(AppModel& model, Limits limits)
    : m_model(model)
    , m_limits(limits)
{
}

QCoro::Task<> SignOutFlow::run()
{
    AppModel& model = m_model;
    const Limits limits = m_limits;
    const AppModel::Life life(model.m_life);
    // A start still on its way, waiting for approval for instance, would bring the tunnel up
    // again afterwards with the credentials that are being removed.
    model.cancelPendingStarts();

    // At the end of the whole time the device is forgotten, whatever is still on its way.
    StepDeadline whole;
    whole.start(limits.whole);
    // Telling the engine gets the stop time-out and no more, whatever the tunnel service does:
    // the deadline cuts short the command, the wait for approval and the wait for the stop.
    StepDeadline engine{model.m_lifetime.token(), whole.token()};
    const auto token = engine.token();
    TunnelController& tunnel = *model.m_tunnel;
    const auto status = tunnel.status();
    try {
        // While the tunnel starts or reconnects the provider takes commands as it does when
        // connected, and a sign-out start would find it running and change nothing.
        if (model.isConnected() || status == VPNStatus::connecting || status == VPNStatus::reasserting) {
            engine.start(limits.stop);
            co_await tunnel.send(ProviderCommand::signOut(), token);
            if (life.expired())
                co_return;
            if (const auto& manager = tunnel.manager())
                manager->connection()->stopVPNTunnel();
        } else if (model.m_device) {
            const auto stored = *model.m_device;
            co_await removeFromPanel(stored);
            if (life.expired())
                co_return;
            QMap<QString, QString> options{
                {QStringLiteral("sign_out"), QStringLiteral("1")},
                {QStringLiteral("panel_url"), stored.panelURL},
                {QStringLiteral("device_id"), stored.deviceID},
                {QStringLiteral("device_token"), stored.deviceToken},
            };
            engine.start(limits.stop);
            try {
                co_await tunnel.startTunnel(std::move(options), model.serverAddress(), token);
            } catch (...) {
            }
            if (life.expired())
                co_return;
            co_await tunnel.waitUntilStopped(limits.stop, token);
            if (life.expired())
                co_return;
        }
        engine.stop();
    } catch (...) {
        // Sign-out clears the local state whatever the tunnel did.
    }
    if (life.expired())
        co_return;

    // The removal waits for its turn behind a save still on its way and then for the service,
    // so it may outlast the sign-out: it goes on in the background, and a service that answers
    // late still removes the profile. The device is forgotten when it ends or the whole time does.
    CancelSource removed;
    model.startBackground([tunnel = &tunnel, life, removed](CancelToken) mutable -> QCoro::Task<> {
        if (!life.expired())
            co_await tunnel->removeProfile();
        removed.cancel();
    });
    const auto removal = removed.token().onCancel([&whole] { whole.cancel(); });
    if (!removed.isCancelled()) {
        try {
            co_await sleepFor(nanosecondsFromSeconds(limits.whole), whole.token());
        } catch (...) {
        }
    }
    if (life.expired())
        co_return;
    model.forgetDevice();
}

QCoro::Task<> SignOutFlow::removeFromPanel(StoredDevice stored)
{
    const QUrl panel(stored.panelURL, QUrl::StrictMode);
    if (!AppModel::acceptsPanelURL(panel))
        co_return;
    // The Panel's share is its own: the whole time's end does not cut it short.
    StepDeadline step{m_model.m_lifetime.token()};
    step.start(m_limits.panel);
    try {
        const PanelClient client(panel, m_model.m_transport);
        co_await client.removeDevice(stored.deviceToken, step.token());
    } catch (...) {
        // The Panel forgets the device on its own once the engine has signed out.
    }
}

} // namespace tarvelock
