#pragma once

#include "platform/TunnelProviderSession.h"

#include "TarvelockCore/Error.h"

#include <QList>

#include <functional>
#include <optional>

namespace tarvelock {

class FakeVPNStatusNotificationCenter;

// A connection whose status the test sets and whose starts, stops and messages it reads back.
class FakeTunnelProviderSession final : public TunnelProviderSession {
public:
    // Answers one message; it must honour the token as the platform does.
    using Replier = std::function<QCoro::Task<std::optional<Bytes>>(QByteArray message, CancelToken token)>;

    explicit FakeTunnelProviderSession(FakeVPNStatusNotificationCenter& center);

    VPNStatus status() const override { return m_status; }
    QCoro::Task<> startVPNTunnel(QMap<QString, QString> options) override;
    void stopVPNTunnel() override { ++stops; }
    TunnelProviderSession* tunnelProviderSession() override { return isProviderSession ? this : nullptr; }
    QCoro::Task<std::optional<Bytes>> sendProviderMessage(QByteArray message, CancelToken token,
                                                          std::optional<Bytes> likely) override;
    void forgetReplies() override { ++forgets; }

    // Sets the status and posts the change, as the platform does.
    void setStatus(VPNStatus status);

    bool isProviderSession = true;
    std::optional<Error> startError;
    std::optional<Error> messageError;
    std::optional<QByteArray> reply;
    // When set, answers messages in place of `reply`.
    Replier replier;

    QList<QMap<QString, QString>> starts;
    int stops = 0;
    int forgets = 0;
    QList<QByteArray> messages;

private:
    FakeVPNStatusNotificationCenter& m_center;
    VPNStatus m_status = VPNStatus::disconnected;
};

} // namespace tarvelock
