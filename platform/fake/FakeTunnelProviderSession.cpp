/*
 * Records starts and messages and answers them as the test has set; starting leaves the status
 * alone, which changes only through setStatus().
 */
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
FakeTunnelProviderSession::sendProviderMessage(QByteArray message, CancelToken token, std::optional<Bytes>)
{
    token.throwIfCancelled();
    messages.append(message);
    // The error wins over the replier, and the replier over the fixed reply.
    if (messageError)
        throw *messageError;
    if (replier)
        co_return co_await replier(message, token);
    // A copy: the task would otherwise take the stored reply away.
    std::optional<Bytes> answer = reply;
    co_return answer;
}

void FakeTunnelProviderSession::setStatus(VPNStatus status)
{
    // Set before posting, because handlers run inside post() and read the new status.
    m_status = status;
    m_center.post(this);
}

} // namespace tarvelock
