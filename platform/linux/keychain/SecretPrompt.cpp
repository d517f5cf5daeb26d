/*
 * Takes one prompt's Completed signal on a thread of its own and hands it to a caller that blocks
 * for it. The constructor subscribes, the receiver's slot stores the message under a mutex, and
 * the wait sleeps on a condition variable until a message is stored or the deadline passes.
 */
#include "platform/linux/keychain/SecretPrompt.h"

#include "platform/linux/keychain/SecretServiceTypes.h"

namespace tarvelock {

// The signal's receiver, which lives on the prompt's thread.
class SecretPrompt::Receiver final : public QObject {
    Q_OBJECT

public:
    std::optional<QDBusMessage> wait(std::chrono::steady_clock::time_point deadline)
    {
        std::unique_lock lock(m_mutex);
        // The predicate tests the stored message before sleeping, so a signal that came before the
        // wait returns at once.
        if (!m_done.wait_until(lock, deadline, [this] { return m_completed.has_value(); }))
            return std::nullopt;
        return m_completed;
    }

public Q_SLOTS:
    void completed(const QDBusMessage& message)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_completed)
                return;
            m_completed = message;
        }
        m_done.notify_one();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::optional<QDBusMessage> m_completed;
};

SecretPrompt::SecretPrompt(QDBusConnection bus, QString path)
    : m_bus(std::move(bus))
    , m_path(std::move(path))
    , m_receiver(std::make_unique<Receiver>())
{
    m_receiver->moveToThread(&m_thread);
    m_thread.start();
    m_listening = m_bus.connect(SecretServiceNames::service, m_path, SecretServiceNames::promptInterface,
                                QStringLiteral("Completed"), m_receiver.get(), SLOT(completed(QDBusMessage)));
}

SecretPrompt::~SecretPrompt()
{
    if (m_listening)
        m_bus.disconnect(SecretServiceNames::service, m_path, SecretServiceNames::promptInterface,
                         QStringLiteral("Completed"), m_receiver.get(), SLOT(completed(QDBusMessage)));
    // The thread must have ended before the members go: m_receiver is destroyed before m_thread,
    // and its slot could otherwise still be running.
    m_thread.quit();
    m_thread.wait();
}

std::optional<QDBusMessage> SecretPrompt::wait(std::chrono::steady_clock::time_point deadline)
{
    return m_receiver->wait(deadline);
}

} // namespace tarvelock

#include "SecretPrompt.moc"
