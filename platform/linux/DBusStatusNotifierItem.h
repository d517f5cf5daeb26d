#pragma once

#include "platform/StatusNotifierItem.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

namespace tarvelock {

class DBusMenuExporter;
class StatusNotifierItemAdaptor;

// The item on the session bus: the item at /StatusNotifierItem, its menu at /MenuBar, both
// under a name of the form the protocol gives (org.kde.StatusNotifierItem-PID-1), registered
// by its path with org.kde.StatusNotifierWatcher, and again each time the watcher comes back.
class DBusStatusNotifierItem final : public QObject, public StatusNotifierItem {
    Q_OBJECT

public:
    static inline const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    static inline const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
    static inline const QString itemPath = QStringLiteral("/StatusNotifierItem");
    static inline const QString menuPath = QStringLiteral("/MenuBar");

    explicit DBusStatusNotifierItem(QDBusConnection bus = QDBusConnection::sessionBus(),
                                    QObject* parent = nullptr);
    ~DBusStatusNotifierItem() override;

    bool hostAvailable() const override;
    bool hostRecoloursIcons() const override { return m_hostRecolours; }
    void setHandlers(Handlers handlers) override;
    void show() override;
    void setLook(const Look& look) override;
    void setMenu(const QList<MenuEntry>& entries) override;

private:
    void claimName();
    void registerWithWatcher();
    void registerWith(const QString& owner);
    bool recolours(const QString& owner) const;

    QDBusConnection m_bus;
    Handlers m_handlers;
    QObject m_itemObject;
    QObject m_menuObject;
    StatusNotifierItemAdaptor* m_item;
    DBusMenuExporter* m_menu;
    QDBusServiceWatcher m_watcher;
    QString m_service;
    // The watcher that last took the item, which needs no second registration.
    QString m_watcherOwner;
    bool m_hostRecolours = true;
};

} // namespace tarvelock
