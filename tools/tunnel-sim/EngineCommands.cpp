/*
 * Plays the engine's side of a running tunnel: it takes one JSON command, writes its name to the
 * journal, then reads or changes the shared SimulatedStatus and answers through SimulatorBus. The
 * behaviour is held by reference, so a setting changed between two commands shapes the next
 * "status" answer. Whether an answer travels as an array or as a memory file follows from the
 * method called, not from the command.
 */
#include "EngineCommands.h"

#include "SimulatedStatus.h"
#include "SimulatorBehaviour.h"
#include "SimulatorBus.h"

#include "platform/linux/TunnelServiceContract.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace tarvelock {

EngineCommands::EngineCommands(SimulatorBus& bus, SimulatedStatus& status,
                               const SimulatorBehaviour& behaviour, QStringList& journal)
    : m_bus(bus)
    , m_status(status)
    , m_behaviour(behaviour)
    , m_journal(journal)
{
}

void EngineCommands::handle(const QDBusMessage& message, const QByteArray& bytes)
{
    using C = TunnelServiceContract;
    const auto tunnelError = SimulatorBus::tunnelError;
    // Bytes that don't parse give a null document, whose object() is empty, so the check below
    // refuses broken JSON, a JSON array and an object without a string "cmd" alike.
    const auto document = QJsonDocument::fromJson(bytes);
    const auto command = document.object();
    const auto name = command.value(QStringLiteral("cmd"));
    if (!document.isObject() || !name.isString())
        return m_bus.refuse(message, tunnelError("MessageRefused"),
                            QStringLiteral("The message is not a command."));
    // Two values even without data: SimulatorBus::reply turns an answer of exactly two into a file
    // when the caller used SendMessageToFile.
    const auto noData = QVariantList{false, QByteArray()};
    // The command's name only: the other keys may carry credentials.
    m_journal.append(QStringLiteral("command ") + name.toString().left(64));

    if (name == QLatin1String("status")) {
        const bool toFile = message.member() == QLatin1String("SendMessageToFile");
        QVariantList answer;
        switch (m_behaviour.reply) {
        case SimulatorBehaviour::Reply::none:
            answer = noData;
            break;
        case SimulatorBehaviour::Reply::garbage:
            // Valid JSON cut off inside an array, so the client's parser has to fail on it.
            answer = {true, QByteArray("{\"state\":\"Running\",\"devices\":[{")};
            break;
        case SimulatorBehaviour::Reply::normal:
            answer = {true, m_status.encode(toFile ? C::maximumFileReplySize : C::maximumBusReplySize)};
            break;
        case SimulatorBehaviour::Reply::oversized:
            // One byte more than a reply may hold: a file of that size, or an array.
            if (toFile)
                return m_bus.replyWithFile(message, true, QByteArrayLiteral("{"),
                                           C::maximumFileReplySize + 1);
            answer = {true, QByteArray(C::maximumBusReplySize + 1, ' ')};
            break;
        }
        if (m_behaviour.replyDelayMs <= 0)
            return m_bus.reply(message, answer);
        // The lambda keeps copies of the message and the answer, so a late reply carries the
        // status as it was when the command came. With `this` as context, the timer is dropped
        // once this object is gone.
        QTimer::singleShot(m_behaviour.replyDelayMs, this,
                           [this, message, answer] { m_bus.reply(message, answer); });
        return;
    }
    if (name == QLatin1String("allow_incoming")) {
        const auto allow = command.value(QStringLiteral("allow"));
        // A missing key reads as undefined, so it is refused just like 1 or "true".
        if (!allow.isBool())
            return m_bus.refuse(message, tunnelError("MessageRefused"),
                                QStringLiteral("\"allow\" must be a boolean."));
        m_status.setAllowIncoming(allow.toBool());
        return m_bus.reply(message, noData);
    }
    if (name == QLatin1String("sign_out")) {
        m_status.setSignedIn(false);
        return m_bus.reply(message, noData);
    }
    if (name == QLatin1String("token")) {
        // The three keys are checked before the status changes, so a refused command leaves it
        // untouched; the error names the first key that fails.
        for (const auto* key : {"panel_url", "device_id", "device_token"}) {
            if (!command.value(QLatin1String(key)).isString())
                return m_bus.refuse(message, tunnelError("MessageRefused"),
                                    QStringLiteral("The token command lacks %1.").arg(QLatin1String(key)));
        }
        // The engine would take these credentials; the simulator only counts the device as
        // signed in again and keeps nothing.
        m_status.setSignedIn(true);
        return m_bus.reply(message, noData);
    }
    m_bus.refuse(message, tunnelError("MessageRefused"), QStringLiteral("Unknown command."));
}

} // namespace tarvelock
