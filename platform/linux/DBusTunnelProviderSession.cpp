#include "platform/linux/DBusTunnelProviderSession.h"

#include "platform/linux/DBusDescriptorLimit.h"
#include "platform/linux/DBusReply.h"
#include "platform/linux/DBusVPNStatusNotificationCenter.h"
#include "platform/linux/TunnelServiceBus.h"

#include <QCoreApplication>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>

#include <sys/stat.h>

namespace tarvelock {

namespace {

Error invalidConfiguration()
{
    return Error(TunnelServiceBus::vpnErrorDomain, 1,
                 QCoreApplication::translate("tarvelock::DBusTunnelProviderSession",
                                             "The VPN configuration has not been saved."));
}

Error answerTooLarge()
{
    return Error(TunnelServiceBus::vpnErrorDomain, 3,
                 QCoreApplication::translate("tarvelock::DBusTunnelProviderSession",
                                             "The provider's answer is too large."));
}

Error unreadableReply()
{
    return Error(TunnelServiceBus::vpnErrorDomain, 3,
                 QCoreApplication::translate("tarvelock::DBusTunnelProviderSession",
                                             "The provider's answer could not be read."));
}

// The whole reply file, refusing one larger than a reply may be; `likely` when it holds its bytes.
// `kept` is the file read before, which this one replaces.
Bytes readReplyFile(const QDBusUnixFileDescriptor& file, std::optional<Bytes> likely, KeptReplyFile& kept)
{
    if (!file.isValid())
        throw unreadableReply();
    struct stat info {};
    if (::fstat(file.fileDescriptor(), &info) != 0 || !S_ISREG(info.st_mode))
        throw unreadableReply();
    // Checked before a byte is read, so an oversized file costs the client nothing.
    if (info.st_size > TunnelServiceContract::maximumFileReplySize)
        throw answerTooLarge();
    auto bytes = kept.read(file.fileDescriptor(), std::size_t(info.st_size), std::move(likely));
    if (!bytes)
        throw unreadableReply();
    return std::move(*bytes);
}

} // namespace

DBusTunnelProviderSession::DBusTunnelProviderSession(QDBusConnection bus,
                                                     DBusVPNStatusNotificationCenter& center,
                                                     TunnelServiceTimeouts timeouts)
    : m_bus(std::move(bus))
    , m_owner(m_bus)
    , m_center(&center)
    , m_timeouts(timeouts)
    , m_watcher(TunnelServiceBus::serviceName, m_bus, QDBusServiceWatcher::WatchForUnregistration)
{
    TunnelServiceBus::registerTypes();
    // A reply with more descriptors than libdbus takes by default would drop the connection
    // before the reply could be refused.
    DBusDescriptorLimit::raise(m_bus);
    m_bus.connect(TunnelServiceBus::serviceName, TunnelServiceBus::objectPath,
                  TunnelServiceBus::tunnelInterface, QStringLiteral("StatusChanged"), this,
                  SLOT(statusSignal(QString, uint)));
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &DBusTunnelProviderSession::serviceGone);
}

void DBusTunnelProviderSession::bind(const QString& id, VPNStatus status)
{
    m_id = id;
    setStatus(status);
}

void DBusTunnelProviderSession::statusSignal(const QString& id, uint status)
{
    if (!m_id.isEmpty() && id == m_id)
        setStatus(vpnStatusFromValue(status));
}

void DBusTunnelProviderSession::serviceGone()
{
    // The provider went with the service; a restarted service starts with every tunnel down.
    if (m_status != VPNStatus::invalid)
        setStatus(VPNStatus::disconnected);
}

void DBusTunnelProviderSession::setStatus(VPNStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    // A tunnel that is not up answers nothing, and the next one starts with replies of its own.
    if (!takesCommands(status))
        forgetReplies();
    if (m_center)
        m_center->post(this);
}

QCoro::Task<> DBusTunnelProviderSession::startVPNTunnel(QMap<QString, QString> options)
{
    if (m_id.isEmpty())
        throw invalidConfiguration();
    const QString service = co_await m_owner.trusted(m_timeouts.tunnelCallMs, 3);
    auto call = QDBusMessage::createMethodCall(service, TunnelServiceBus::objectPath,
                                               TunnelServiceBus::tunnelInterface, QStringLiteral("Start"));
    call << m_id << QVariant::fromValue(options);
    const QDBusMessage reply = co_await awaitDBusReply(m_bus.asyncCall(call, m_timeouts.tunnelCallMs));
    TunnelServiceBus::checkReply(reply, QLatin1String(""), 3);
}

void DBusTunnelProviderSession::stopVPNTunnel()
{
    if (m_id.isEmpty())
        return;
    auto call = TunnelServiceBus::methodCall(TunnelServiceBus::tunnelInterface, QStringLiteral("Stop"));
    call << m_id;
    m_bus.asyncCall(call, m_timeouts.tunnelCallMs);
}

QCoro::Task<std::optional<Bytes>> DBusTunnelProviderSession::sendProviderMessage(QByteArray message,
                                                                                 CancelToken token,
                                                                                 std::optional<Bytes> likely)
{
    if (m_id.isEmpty())
        throw invalidConfiguration();
    // A caller with no reply of its own to match has no use for the one kept here.
    if (!likely)
        forgetReplies();
    if (message.size() > maximumMessageSize)
        throw Error(
            TunnelServiceBus::vpnErrorDomain, 3,
            QCoreApplication::translate("tarvelock::DBusTunnelProviderSession", "The message is too large."));
    // A large reply would crawl through the bus daemon; where the bus passes file descriptors
    // the reply comes in a sealed memory file instead.
    const bool toFile = m_bus.connectionCapabilities().testFlag(QDBusConnection::UnixFileDescriptorPassing);
    // The commands carry the device's credentials too.
    const QString service = co_await m_owner.trusted(m_timeouts.messageMs, 3);
    auto call = QDBusMessage::createMethodCall(
        service, TunnelServiceBus::objectPath, TunnelServiceBus::tunnelInterface,
        toFile ? QStringLiteral("SendMessageToFile") : QStringLiteral("SendMessage"));
    call << m_id << message;
    const QDBusMessage reply = co_await awaitDBusReply(m_bus.asyncCall(call, m_timeouts.messageMs), token);
    const QString wrongForm = QCoreApplication::translate("tarvelock::DBusTunnelProviderSession",
                                                          "The provider's answer has the wrong form.");
    TunnelServiceBus::checkReply(reply, QLatin1String(toFile ? "bh" : "bay"), 3, wrongForm);
    const auto arguments = reply.arguments();
    if (arguments.size() != 2)
        throw Error(TunnelServiceBus::vpnErrorDomain, 3, wrongForm);
    if (!arguments.at(0).toBool())
        co_return std::nullopt;
    // The caller goes on before this call's frame is freed, and decodes a changed reply then:
    // the likely one goes with the read, so that a large reply is not held twice meanwhile.
    if (toFile)
        co_return readReplyFile(arguments.at(1).value<QDBusUnixFileDescriptor>(), std::move(likely),
                                m_keptReply);
    Bytes bytes(arguments.at(1).toByteArray());
    if (bytes.size() > std::size_t(TunnelServiceContract::maximumBusReplySize))
        throw answerTooLarge();
    if (likely && *likely == bytes)
        co_return std::exchange(likely, std::nullopt);
    likely.reset();
    co_return bytes;
}

void DBusTunnelProviderSession::forgetReplies()
{
    m_keptReply.forget();
}

} // namespace tarvelock
