#include "SimulatorBus.h"

#include "platform/linux/TunnelServiceContract.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <algorithm>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tarvelock {

SimulatorBus::SimulatorBus(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

QString SimulatorBus::tunnelError(const char* name)
{
    return QStringLiteral("world.orvane.tarvelock.tunnel.Error.") + QLatin1String(name);
}

QString SimulatorBus::extensionError(const char* name)
{
    return QStringLiteral("world.orvane.tarvelock.tunnel.ExtensionError.") + QLatin1String(name);
}

QString SimulatorBus::invalidArgs()
{
    return QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
}

void SimulatorBus::reply(const QDBusMessage& message, const QVariantList& arguments)
{
    if (message.member() == QLatin1String("SendMessageToFile") && arguments.size() == 2)
        return replyWithFile(message, arguments.at(0).toBool(), arguments.at(1).toByteArray());
    m_bus.send(message.createReply(arguments));
}

void SimulatorBus::replyWithFile(const QDBusMessage& message, bool hasReply, const QByteArray& bytes,
                                 qsizetype size)
{
    // The file sent last is sealed and so still holds its bytes: an unchanged answer is that
    // file again, which a client may take for the reply it read from it before.
    const bool plain = size <= bytes.size();
    if (plain && m_sentFile.isValid() && m_sentHadReply == hasReply &&
        ((m_sentBytes.constData() == bytes.constData() && m_sentBytes.size() == bytes.size()) ||
         m_sentBytes == bytes)) {
        m_bus.send(message.createReply({hasReply, QVariant::fromValue(m_sentFile)}));
        return;
    }
    const int fd = ::memfd_create("tarvelock-reply", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return refuse(message, tunnelError("MessageRefused"),
                      QStringLiteral("No memory file for the answer."));
    qsizetype written = 0;
    while (written < bytes.size()) {
        const auto n = ::write(fd, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    // A larger size leaves a hole behind the bytes, which takes no memory.
    if (written == bytes.size() && size > written && ::ftruncate(fd, off_t(size)) == 0)
        written = size;
    // Sealed, so the reader can trust that the file no longer changes under it.
    ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    if (written != std::max(size, bytes.size())) {
        ::close(fd);
        return refuse(message, tunnelError("MessageRefused"),
                      QStringLiteral("The answer could not be written."));
    }
    const QDBusUnixFileDescriptor file(fd);
    ::close(fd);
    if (plain) {
        m_sentFile = file;
        m_sentBytes = bytes;
        m_sentHadReply = hasReply;
    }
    m_bus.send(message.createReply({hasReply, QVariant::fromValue(file)}));
}

void SimulatorBus::refuse(const QDBusMessage& message, const QString& name, const QString& text)
{
    m_bus.send(message.createErrorReply(name, text));
}

std::optional<uint> SimulatorBus::callerUid(const QDBusMessage& message)
{
    // Unique names are never reused on a bus, so a cached answer stays right.
    const auto sender = message.service();
    const auto found = m_uids.constFind(sender);
    if (found != m_uids.constEnd())
        return *found;
    const QDBusReply<uint> uid = m_bus.interface()->serviceUid(sender);
    if (!uid.isValid())
        return std::nullopt;
    m_uids.insert(sender, uid.value());
    return uid.value();
}

bool SimulatorBus::isConnected(const QString& name)
{
    return m_bus.interface()->isServiceRegistered(name);
}

void SimulatorBus::signal(const QString& interface, const QString& name, const QVariantList& arguments)
{
    auto message = QDBusMessage::createSignal(TunnelServiceContract::objectPath, interface, name);
    message.setArguments(arguments);
    m_bus.send(message);
}

} // namespace tarvelock
