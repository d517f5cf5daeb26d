#pragma once

#include "platform/KeychainWatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>

namespace tarvelock {

// Follows the Secret Service ("org.freedesktop.secrets") on a bus: a collection whose Locked
// property turns false, and a new owner of the name, are news. Reads nothing from the store.
class DBusKeychainWatch final : public QObject, public KeychainWatch {
    Q_OBJECT

public:
    static inline const QString serviceName = QStringLiteral("org.freedesktop.secrets");

    explicit DBusKeychainWatch(QDBusConnection bus, QObject* parent = nullptr);

    void setReadableHandler(std::function<void()> handler) override;

private Q_SLOTS:
    void propertiesChanged(const QDBusMessage& message);
    void collectionChanged(const QDBusMessage& message);
    void lockedAnswered(const QDBusMessage& reply);

private:
    void announce();

    QDBusConnection m_bus;
    QDBusServiceWatcher m_owner;
    std::function<void()> m_handler;
};

} // namespace tarvelock
