#pragma once

#include "platform/Keychain.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantList>

#include <chrono>

namespace tarvelock {

// The calls of one keychain operation to the Secret Service, each made blocking and bounded by
// what is left of the operation's time, so that the whole operation ends within its bound. Turns
// what the service or the bus answers into the keychain's statuses.
class SecretServiceCalls {
public:
    struct Answer {
        Keychain::Status status;
        QDBusMessage reply;

        bool ok() const { return status.ok(); }
    };

    struct Prompted {
        Keychain::Status status;
        bool dismissed = false;
        // The prompt's result (the variant of its Completed signal), when it was not dismissed.
        QVariant result;

        bool ok() const { return status.ok(); }
    };

    SecretServiceCalls(QDBusConnection bus, std::chrono::milliseconds bound);

    // Calls `method` on the service's object `path` and checks that the answer carries
    // `signature`; a malformed answer is a failure.
    Answer call(const QString& path, const QString& interface, const QString& method,
                const QVariantList& arguments, const QString& signature);
    // Sends a call whose answer nobody waits for.
    void send(const QString& path, const QString& interface, const QString& method,
              const QVariantList& arguments = {});
    // Shows the prompt at `prompt` and waits, within the bound, until the user answers it; a
    // prompt still open then is dismissed. No prompt ("/") answers at once, not dismissed.
    Prompted prompt(const QDBusObjectPath& prompt);

    // The status for an error answer, keeping the service's own words.
    Keychain::Status failure(const QDBusMessage& error) const;
    Keychain::Status timedOut() const;
    bool expired() const;
    // The D-Bus error name of an error answer, for the callers that act on some of them.
    static QString errorName(const Answer& answer) { return answer.reply.errorName(); }

private:
    int remainingMs() const;

    QDBusConnection m_bus;
    std::chrono::milliseconds m_bound;
    std::chrono::steady_clock::time_point m_deadline;
};

} // namespace tarvelock
