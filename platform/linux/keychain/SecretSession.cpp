/*
 * Negotiates a session with the service and converts secrets to and from the form in which they
 * cross the bus. open() offers key agreement first and turns to plain text only when the service
 * answers that it does not support the algorithm; whether m_cipher is set then decides how
 * encode() and decode() work. The object owns the service's session and closes it through the
 * calls object it was opened with, which must therefore outlive it.
 */
#include "platform/linux/keychain/SecretSession.h"

#include "platform/linux/keychain/SecretServiceKeychain.h"

#include <QDBusArgument>
#include <QDBusVariant>

namespace tarvelock {

namespace {

// The service's output in a variant, then the session's path. The two helpers below index the
// answer in this order and rely on its signature having been checked.
const QString openSignature = QStringLiteral("vo");

// The session's path from an answer of OpenSession, and the variant it carries.
QDBusObjectPath sessionPath(const QDBusMessage& reply)
{
    return qvariant_cast<QDBusObjectPath>(reply.arguments().at(1));
}

QVariant output(const QDBusMessage& reply)
{
    return qvariant_cast<QDBusVariant>(reply.arguments().at(0)).variant();
}

} // namespace

SecretSession::Opened SecretSession::open(SecretServiceCalls& calls)
{
    auto cipher = SessionCipher::create();
    if (!cipher)
        return {{SecretServiceKeychain::internalFailure, {}}, std::nullopt};
    auto answer = calls.call(SecretServiceNames::servicePath, SecretServiceNames::serviceInterface,
                             QStringLiteral("OpenSession"),
                             {QString::fromLatin1(SessionCipher::algorithm),
                              QVariant::fromValue(QDBusVariant(cipher->publicKey()))},
                             openSignature);
    if (answer.ok()) {
        const auto peer = output(answer.reply);
        const auto path = sessionPath(answer.reply);
        // Takes ownership before the peer's key is examined, so that the failure return below
        // still closes the session the service has opened.
        SecretSession session(calls, path, std::nullopt);
        if (peer.userType() != QMetaType::QByteArray || !cipher->agree(peer.toByteArray()))
            return {{SecretServiceKeychain::decodeFailed, {}}, std::nullopt};
        session.m_cipher = std::move(cipher);
        return {{}, std::move(session)};
    }
    // Any other error ends the attempt. Falling back after a timeout, say, would send secrets in
    // plain text to a service that can encrypt them.
    if (SecretServiceCalls::errorName(answer) != QLatin1String("org.freedesktop.DBus.Error.NotSupported"))
        return {answer.status, std::nullopt};

    // A service without the algorithm takes the secrets in plain text, as it does from others.
    answer = calls.call(
        SecretServiceNames::servicePath, SecretServiceNames::serviceInterface, QStringLiteral("OpenSession"),
        {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))}, openSignature);
    if (!answer.ok())
        return {answer.status, std::nullopt};
    return {{}, SecretSession(calls, sessionPath(answer.reply), std::nullopt)};
}

SecretSession::SecretSession(SecretServiceCalls& calls, QDBusObjectPath path,
                             std::optional<SessionCipher> cipher)
    : m_calls(&calls)
    , m_path(std::move(path))
    , m_cipher(std::move(cipher))
{
}

// The source is left with an empty path, which keeps its destructor from closing the session that
// now belongs to the new object.
SecretSession::SecretSession(SecretSession&& other) noexcept
    : m_calls(other.m_calls)
    , m_path(std::exchange(other.m_path, QDBusObjectPath()))
    , m_cipher(std::move(other.m_cipher))
{
    // A moved-from optional still holds a value, so it is emptied explicitly.
    other.m_cipher.reset();
}

SecretSession::~SecretSession()
{
    // Not waited for: a service that is gone has closed the session itself.
    if (!m_path.path().isEmpty() && m_path.path() != SecretServiceNames::noObject)
        m_calls->send(m_path.path(), SecretServiceNames::sessionInterface, QStringLiteral("Close"));
}

std::optional<SecretServiceSecret> SecretSession::encode(const QByteArray& secret,
                                                         const QString& contentType) const
{
    SecretServiceSecret encoded{m_path, {}, {}, contentType};
    if (!m_cipher) {
        encoded.value = secret;
        return encoded;
    }
    auto sealed = m_cipher->seal(secret);
    if (!sealed)
        return std::nullopt;
    // The IV travels as the structure's parameters, where decode() looks for it.
    encoded.parameters = std::move(sealed->iv);
    encoded.value = std::move(sealed->data);
    return encoded;
}

std::optional<QByteArray> SecretSession::decode(const SecretServiceSecret& secret) const
{
    if (secret.session != m_path)
        return std::nullopt;
    if (!m_cipher)
        return secret.value;
    return m_cipher->open(secret.parameters, secret.value);
}

} // namespace tarvelock
