/*
 * Admits a bus call when the user id the bus daemon gives for its sender is the expected one.
 * admits() keeps the answers by sender, so a remembered caller costs no blocking question through
 * userOf(). The value uid_t(-1) means no answer; it is neither stored nor admitted.
 */
#include "platform/linux/DBusCallerCheck.h"

#include <QDBusError>

namespace tarvelock {

namespace {

// The bus daemon answers this from its own table at once.
constexpr int busQuestionTimeoutMs = 1000;

} // namespace

DBusCallerCheck::DBusCallerCheck(QDBusConnection bus, uid_t user)
    : m_bus(std::move(bus))
    , m_user(user)
{
}

bool DBusCallerCheck::admits(const QDBusMessage& call)
{
    const QString sender = call.service();
    uid_t user = m_users.value(sender, uid_t(-1));
    if (user == uid_t(-1)) {
        user = userOf(m_bus, sender);
        // A question the bus could not answer is asked again at the caller's next call.
        if (user != uid_t(-1)) {
            // With 32 callers held, the next new one empties the table and becomes its single
            // entry; the others are asked about again.
            if (m_users.size() >= rememberedCallers)
                m_users.clear();
            m_users.insert(sender, user);
        }
    }
    if (user != uid_t(-1) && user == m_user)
        return true;
    // Keeps Qt from sending the slot's own reply after this error.
    call.setDelayedReply(true);
    m_bus.send(call.createErrorReply(QDBusError::AccessDenied,
                                     QStringLiteral("Only the user who runs the client may call it")));
    return false;
}

uid_t DBusCallerCheck::userOf(const QDBusConnection& bus, const QString& sender)
{
    if (sender.isEmpty())
        return uid_t(-1);
    auto question = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixUser"));
    question << sender;
    const QDBusMessage answer = bus.call(question, QDBus::Block, busQuestionTimeoutMs);
    // A timeout or error lands here too, so constFirst() is reached only with one unsigned number
    // present.
    if (answer.type() != QDBusMessage::ReplyMessage || answer.signature() != QLatin1String("u"))
        return uid_t(-1);
    return uid_t(answer.arguments().constFirst().toUInt());
}

} // namespace tarvelock
