#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <memory>

namespace tarvelock::test {

class StatusNotifierWatcherAdaptor;

// A desktop's status-area host on the test's bus: its own org.kde.StatusNotifierWatcher on a
// connection of its own, which records the items that register, and calls to read and click
// them. The watcher answers on a thread of its own and every call of the host waits on the event
// loop, so the item may live in the same process and still call the watcher and wait.
class StatusNotifierHost : public QObject {
    Q_OBJECT

public:
    // The item's address as it registered: its bus name and the object path.
    struct Item {
        QString service;
        QString path;
    };

    StatusNotifierHost();
    ~StatusNotifierHost() override;

    // Whether the watcher's name was free and is now this host's.
    bool claimed() const { return m_claimed; }
    const QList<Item>& items() const { return m_items; }
    bool waitForItems(int count, int milliseconds = 10000) const;

    // A method call on the item (or on `path` of its service); the reply, or an error reply.
    QDBusMessage call(const Item& item, const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}, int milliseconds = 5000);
    QVariant itemProperty(const Item& item, const QString& name);
    // Every property of the item by name, with the D-Bus type it came in, as a host reads them.
    QMap<QString, QString> itemPropertyTypes(const Item& item);
    QVariant menuProperty(const Item& item, const QString& name);
    // The object path of the item's menu; from then on the menu's signals are recorded too.
    QString menuPath(const Item& item);

    // The names of the item's and its menu's signals in the order they came.
    QStringList signalNames() const { return m_signals; }
    QList<QDBusMessage> signalMessages() const { return m_signalMessages; }
    void clearSignals();
    bool waitForSignal(const QString& name, int milliseconds = 5000) const;

    static inline const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");
    static inline const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");

Q_SIGNALS:
    // An item registered with the watcher; it is in items() by then.
    void itemRegistered(const tarvelock::test::StatusNotifierHost::Item& item);

private Q_SLOTS:
    void signalled(const QDBusMessage& message);

private:
    friend class StatusNotifierWatcherAdaptor;
    void registered(const QString& service, const QString& sender);

    QString m_name;
    QDBusConnection m_bus;
    QThread m_watcherThread;
    QObject* m_watcherObject;
    bool m_claimed = false;
    QList<Item> m_items;
    QStringList m_watchedMenus;
    QStringList m_signals;
    QList<QDBusMessage> m_signalMessages;
};

} // namespace tarvelock::test
