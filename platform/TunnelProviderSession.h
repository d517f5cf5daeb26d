#pragma once

#include "platform/VPNConnection.h"

#include "TarvelockCore/Bytes.h"
#include "TarvelockCore/CancelToken.h"

#include <QByteArray>

#include <optional>

namespace tarvelock {

// A connection whose provider accepts messages: one block of bytes in, one optional block of
// bytes out.
class TunnelProviderSession : public VPNConnection {
public:
    // Largest message carried; the tunnel service refuses anything larger.
    static constexpr qsizetype maximumMessageSize = 1024 * 1024;

    TunnelProviderSession* tunnelProviderSession() override { return this; }

    // Gives the provider's reply, or nothing when it answered without data. Fails with an
    // error when the message is refused or no answer comes, and with CancellationError as soon
    // as `token` is cancelled: a caller that gives up leaves nothing waiting behind it.
    // `likely` is a reply the caller has seen before: a reply with the same bytes is given as
    // `likely` itself (the same `Bytes::id`), sharing its bytes. A changed reply may be read
    // into the room of `likely` when the caller kept no copy of it.
    virtual QCoro::Task<std::optional<Bytes>> sendProviderMessage(QByteArray message, CancelToken token,
                                                                  std::optional<Bytes> likely) = 0;
    // Lets go of whatever was kept to recognise a reply as one seen before: the caller keeps no
    // reply of its own any longer.
    virtual void forgetReplies() = 0;
};

} // namespace tarvelock
