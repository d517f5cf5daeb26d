#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QMutex>
#include <QStringList>

namespace tarvelock::test {

class StatusNotifierHost;

// The watcher's interface that an item talks to; the host it serves is always there. It runs on
// the watcher's thread and hands each registration to the host on the host's.
class StatusNotifierWatcherAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    StatusNotifierWatcherAdaptor(QObject* object, StatusNotifierHost& host);

    QStringList registeredItems() const;
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message);
    void RegisterStatusNotifierHost(const QString& service);

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    StatusNotifierHost& m_host;
    mutable QMutex m_lock;
    QStringList m_items;
};

} // namespace tarvelock::test
