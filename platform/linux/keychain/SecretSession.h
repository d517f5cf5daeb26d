#pragma once

#include "platform/linux/keychain/SecretServiceCalls.h"
#include "platform/linux/keychain/SecretServiceTypes.h"
#include "platform/linux/keychain/SessionCipher.h"

#include <optional>

namespace tarvelock {

// A session with the Secret Service, through which secrets cross the bus: encrypted with the
// Diffie-Hellman algorithm where the service offers it, in plain text only where it does not.
// The session is closed when this object goes.
class SecretSession {
public:
    struct Opened;

    // Opens a session over `calls`; a failure status when that is not possible.
    static Opened open(SecretServiceCalls& calls);

    SecretSession(SecretSession&& other) noexcept;
    SecretSession& operator=(SecretSession&&) = delete;
    SecretSession(const SecretSession&) = delete;
    SecretSession& operator=(const SecretSession&) = delete;
    ~SecretSession();

    QDBusObjectPath path() const { return m_path; }

    // The secret as it crosses the bus; null when it cannot be encrypted.
    std::optional<SecretServiceSecret> encode(const QByteArray& secret, const QString& contentType) const;
    // The secret that crossed the bus; null when it is not one of this session's.
    std::optional<QByteArray> decode(const SecretServiceSecret& secret) const;

private:
    SecretSession(SecretServiceCalls& calls, QDBusObjectPath path, std::optional<SessionCipher> cipher);

    SecretServiceCalls* m_calls;
    QDBusObjectPath m_path;
    std::optional<SessionCipher> m_cipher;
};

struct SecretSession::Opened {
    Keychain::Status status;
    std::optional<SecretSession> session;
};

} // namespace tarvelock
