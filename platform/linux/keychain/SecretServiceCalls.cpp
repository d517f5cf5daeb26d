/*
 * Makes blocking D-Bus calls to the Secret Service under one deadline, fixed when the object is
 * built. A call checks the reply's signature and turns errors into keychain statuses; a prompt is
 * shown through such a call and then waited for until the same deadline. Time spent in one step is
 * therefore gone for the next. Once the deadline has passed, a call reports a time-out without
 * touching the bus, while a plain send still goes out.
 */
#include "platform/linux/keychain/SecretServiceCalls.h"

#include "platform/linux/keychain/SecretPrompt.h"
#include "platform/linux/keychain/SecretServiceKeychain.h"
#include "platform/linux/keychain/SecretServiceTypes.h"

#include <QCoreApplication>
#include <QDBusVariant>

#include <algorithm>
#include <limits>

namespace tarvelock {

namespace {

// The answers that say no Secret Service can be reached on the bus.
bool isUnreachable(const QString& name)
{
    // The last three come from a peer that answers but has no such object, interface or method;
    // that counts as no store too.
    static const QStringList names = {
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
        QStringLiteral("org.freedesktop.DBus.Error.NoServer"),
        QStringLiteral("org.freedesktop.DBus.Error.Spawn.Failed"),
        QStringLiteral("org.freedesktop.DBus.Error.Spawn.ChildExited"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
    };
    return names.contains(name);
}

bool isTimeout(const QString& name)
{
    return name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
           name == QLatin1String("org.freedesktop.DBus.Error.Timeout") ||
           name == QLatin1String("org.freedesktop.DBus.Error.TimedOut");
}

// A name not listed here or in isUnreachable ends as internalFailure. Time-outs are sorted out
// earlier, in failure().
std::int32_t codeFor(const QString& name)
{
    if (name == QLatin1String("org.freedesktop.Secret.Error.IsLocked"))
        return SecretServiceKeychain::interactionNotAllowed;
    if (name == QLatin1String("org.freedesktop.Secret.Error.NoSuchObject"))
        return Keychain::itemNotFound;
    if (name == QLatin1String("org.freedesktop.Secret.Error.AlreadyExists"))
        return SecretServiceKeychain::duplicateItem;
    if (name == QLatin1String("org.freedesktop.Secret.Error.InvalidFileFormat"))
        return SecretServiceKeychain::decodeFailed;
    return isUnreachable(name) ? SecretServiceKeychain::notAvailable : SecretServiceKeychain::internalFailure;
}

QDBusMessage methodCall(const QString& path, const QString& interface, const QString& method,
                        const QVariantList& arguments)
{
    auto message = QDBusMessage::createMethodCall(SecretServiceNames::service, path, interface, method);
    message.setArguments(arguments);
    return message;
}

} // namespace

// The bound runs from here, not from the first call: with 5000 ms, a first call that takes 3000
// leaves 2000 for all that follow.
SecretServiceCalls::SecretServiceCalls(QDBusConnection bus, std::chrono::milliseconds bound)
    : m_bus(std::move(bus))
    , m_bound(bound)
    , m_deadline(std::chrono::steady_clock::now() + bound)
{
    registerSecretServiceTypes();
}

SecretServiceCalls::Answer SecretServiceCalls::call(const QString& path, const QString& interface,
                                                    const QString& method, const QVariantList& arguments,
                                                    const QString& signature)
{
    if (expired())
        return {timedOut(), {}};
    auto reply = m_bus.call(methodCall(path, interface, method, arguments), QDBus::Block, remainingMs());
    if (reply.type() != QDBusMessage::ReplyMessage) {
        // Past the deadline the error's own name no longer counts and the status is the time-out,
        // but the reply still goes back with it.
        auto status = expired() ? timedOut() : failure(reply);
        return {status, std::move(reply)};
    }
    // Callers can then read the arguments by position and type; an empty signature demands a reply
    // without arguments.
    if (reply.signature() != signature)
        return {{SecretServiceKeychain::internalFailure, {}}, {}};
    return {{}, std::move(reply)};
}

void SecretServiceCalls::send(const QString& path, const QString& interface, const QString& method,
                              const QVariantList& arguments)
{
    auto message = methodCall(path, interface, method, arguments);
    // A message nobody waits for must not make the bus start a service that has exited.
    message.setAutoStartService(false);
    message.setDelayedReply(false);
    m_bus.send(message);
}

SecretServiceCalls::Prompted SecretServiceCalls::prompt(const QDBusObjectPath& prompt)
{
    if (prompt.path().isEmpty() || prompt.path() == SecretServiceNames::noObject)
        return {};
    // Subscribes before Prompt is called, since a prompt that completes at once would otherwise
    // signal with nobody listening.
    SecretPrompt waiting(m_bus, prompt.path());
    if (!waiting.listening())
        return {{SecretServiceKeychain::internalFailure, {}}};
    // The window the prompt belongs to: none that the service knows of.
    const auto shown = call(prompt.path(), SecretServiceNames::promptInterface, QStringLiteral("Prompt"),
                            {QString()}, QString());
    if (!shown.ok())
        return {shown.status};
    const auto completed = waiting.wait(m_deadline);
    if (!completed) {
        // Without this the prompt could stay open after the caller was told of the time-out. It
        // has to be send(): the deadline has passed, so call() would return before sending
        // anything.
        send(prompt.path(), SecretServiceNames::promptInterface, QStringLiteral("Dismiss"));
        return {timedOut()};
    }
    const auto arguments = completed->arguments();
    // This check guarantees the two arguments read below, a boolean and a variant.
    if (completed->signature() != QLatin1String("bv"))
        return {{SecretServiceKeychain::internalFailure, {}}};
    Prompted prompted;
    prompted.dismissed = arguments.at(0).toBool();
    if (!prompted.dismissed)
        prompted.result = qvariant_cast<QDBusVariant>(arguments.at(1)).variant();
    return prompted;
}

Keychain::Status SecretServiceCalls::failure(const QDBusMessage& error) const
{
    const auto name = error.errorName();
    // Tested before codeFor(), which would turn a missing reply into internalFailure.
    if (isTimeout(name))
        return timedOut();
    const auto code = codeFor(name);
    if (code == SecretServiceKeychain::notAvailable)
        return {code, QCoreApplication::translate("tarvelock::SecretServiceKeychain",
                                                  "No secret store is available: %1")
                          .arg(error.errorMessage())};
    return {code, error.errorMessage()};
}

Keychain::Status SecretServiceCalls::timedOut() const
{
    return {SecretServiceKeychain::notAvailable,
            QCoreApplication::translate("tarvelock::SecretServiceKeychain",
                                        "The secret store did not answer within %1 ms.")
                .arg(m_bound.count())};
}

bool SecretServiceCalls::expired() const
{
    return std::chrono::steady_clock::now() >= m_deadline;
}

int SecretServiceCalls::remainingMs() const
{
    // Rounded up and kept at 1 or more: 0.3 ms left becomes 1, and so does a deadline that passed
    // after the caller's expired() check. A negative number would make QtDBus use its own default
    // time-out, which could outlast the deadline.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(m_deadline - std::chrono::steady_clock::now());
    return int(std::clamp<std::int64_t>(left.count(), 1, std::numeric_limits<int>::max()));
}

} // namespace tarvelock
