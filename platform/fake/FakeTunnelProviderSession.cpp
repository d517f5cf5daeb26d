#include "platform/fake/FakeTunnelProviderSession.h"

#include "platform/fake/FakeVPNStatusNotificationCenter.h"

namespace tarvelock {

FakeTunnelProviderSession::FakeTunnelProviderSession(FakeVPNStatusNotificationCenter& center)
    : m_center(center)
{
}

QCoro::Task<> FakeTunnelProviderSession::startVPNTunnel(QMap<QString, QString> options)
{
    starts.append(options);
    if (startError)
        throw *startError;
    co_return;
}

QCoro::Task<std::optional<Bytes>>
FakeTunnelProviderSession::sendProviderMessage(QByteArray message, CancelToken token,
                                               std::optional<Bytes> likely)
{
    token.throwIfCancelled();
    messages.append(message);
    if (messageError)
        throw *messageError;
    // A copy: the task would otherwise take the stored reply away.
    std::optional<Bytes> answer = reply;
    if (replier)
        answer = co_await replier(message, token);
    // The same bytes come back as the likely reply itself, as the platform gives them.
    if (answer && likely && *answer == *likely)
        co_return likely;
    co_return answer;
}

void FakeTunnelProviderSession::setStatus(VPNStatus status)
{
    // Set before posting, because handlers run inside post() and read the new status.
    m_status = status;
    m_center.post(this);
}

} // namespace tarvelock
