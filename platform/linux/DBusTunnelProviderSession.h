#pragma once

#include "platform/TunnelProviderSession.h"
#include "platform/linux/DBusVPNStatusNotificationCenter.h"
#include "platform/linux/KeptReplyFile.h"
#include "platform/linux/TunnelServiceOwner.h"
#include "platform/linux/TunnelServiceTimeouts.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QPointer>

namespace tarvelock {

// The connection of one profile of the tunnel service. It keeps the last status the service
// reported; when the service leaves the bus, the tunnel counts as disconnected.
class DBusTunnelProviderSession final : public QObject, public TunnelProviderSession {
    Q_OBJECT

public:
    DBusTunnelProviderSession(QDBusConnection bus, DBusVPNStatusNotificationCenter& center,
                              TunnelServiceTimeouts timeouts);

    // The profile this connection belongs to, and its status as the service last gave it.
    void bind(const QString& id, VPNStatus status);
    const QString& id() const { return m_id; }

    VPNStatus status() const override { return m_status; }
    QCoro::Task<> startVPNTunnel(QMap<QString, QString> options) override;
    void stopVPNTunnel() override;
    QCoro::Task<std::optional<Bytes>> sendProviderMessage(QByteArray message, CancelToken token,
                                                          std::optional<Bytes> likely) override;
    void forgetReplies() override;

private Q_SLOTS:
    void statusSignal(const QString& id, uint status);
    void serviceGone();

private:
    void setStatus(VPNStatus status);

    QDBusConnection m_bus;
    TunnelServiceOwner m_owner;
    QPointer<DBusVPNStatusNotificationCenter> m_center;
    TunnelServiceTimeouts m_timeouts;
    QDBusServiceWatcher m_watcher;
    QString m_id;
    VPNStatus m_status = VPNStatus::invalid;
    KeptReplyFile m_keptReply;
};

} // namespace tarvelock
