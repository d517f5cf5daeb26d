#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace tarvelock {

// Listens for the Completed signal of one Secret Service prompt. The keychain's calls block the
// main thread, whose loop would deliver the signal only after the call gave up waiting for it, so
// the signal is taken on a thread of this object's own and handed over under a lock. A bus
// connection dispatches signals only once the loop of the thread that first used it has turned,
// as the client's main loop has before its first keychain call.
class SecretPrompt final {
public:
    SecretPrompt(QDBusConnection bus, QString path);
    ~SecretPrompt();

    SecretPrompt(const SecretPrompt&) = delete;
    SecretPrompt& operator=(const SecretPrompt&) = delete;

    // Whether the bus took the subscription to the signal.
    bool listening() const { return m_listening; }
    // The signal, or null when `deadline` passed first.
    std::optional<QDBusMessage> wait(std::chrono::steady_clock::time_point deadline);

private:
    class Receiver;

    QDBusConnection m_bus;
    QString m_path;
    QThread m_thread;
    std::unique_ptr<Receiver> m_receiver;
    bool m_listening = false;
};

} // namespace tarvelock
