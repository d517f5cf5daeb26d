#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QHash>
#include <QVariantList>

#include <optional>

namespace tarvelock {

// The simulator's side of the bus: replies (in a sealed memory file where the method asks for
// one), errors, signals from the service's object, and who a caller is.
class SimulatorBus {
public:
    explicit SimulatorBus(QDBusConnection bus);

    static QString tunnelError(const char* name);
    static QString extensionError(const char* name);
    static QString invalidArgs();

    QDBusConnection& connection() { return m_bus; }

    void reply(const QDBusMessage& message, const QVariantList& arguments = {});
    // `size`, when larger than the bytes, is the size of the file (for an oversized reply).
    void replyWithFile(const QDBusMessage& message, bool hasReply, const QByteArray& bytes,
                       qsizetype size = 0);
    void refuse(const QDBusMessage& message, const QString& name, const QString& text);
    void signal(const QString& interface, const QString& name, const QVariantList& arguments);

    std::optional<uint> callerUid(const QDBusMessage& message);
    bool isConnected(const QString& name);

private:
    QDBusConnection m_bus;
    QHash<QString, uint> m_uids;
    // The memory file of the last answer sent in a file, and what it holds.
    QDBusUnixFileDescriptor m_sentFile;
    QByteArray m_sentBytes;
    bool m_sentHadReply = false;
};

} // namespace tarvelock
