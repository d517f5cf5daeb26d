#pragma once

#include "platform/StatusNotifierItem.h"
#include "platform/linux/DBusCallerCheck.h"
#include "platform/linux/StatusNotifierTypes.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace tarvelock {

// The item's org.kde.StatusNotifierItem interface: what the host reads of it, the change
// signals, and the clicks the host passes on, from the client's own user only.
class StatusNotifierItemAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ iconThemePath)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(tarvelock::DBusIconPixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ noName)
    Q_PROPERTY(tarvelock::DBusIconPixmapList OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ noName)
    Q_PROPERTY(tarvelock::DBusIconPixmapList AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ noName)
    Q_PROPERTY(tarvelock::DBusToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

public:
    static inline const QString itemId = QStringLiteral("tarvelock");
    // The item tells of the client's state, not of a need for the user's attention.
    static inline const QString itemCategory = QStringLiteral("ApplicationStatus");
    static inline const QString itemStatus = QStringLiteral("Active");

    // `handlers` belongs to the caller and outlives the adaptor; `bus` tells who calls.
    StatusNotifierItemAdaptor(QObject* object, QDBusConnection bus, const QDBusObjectPath& menuPath,
                              const StatusNotifierItem::Handlers& handlers);

    // Emits the change signal of each part that differs from what the host was told before.
    void setLook(const StatusNotifierItem::Look& look);

    QString category() const { return itemCategory; }
    QString id() const { return itemId; }
    QString title() const { return m_look.title; }
    QString status() const { return itemStatus; }
    // The protocol's type for it is a signed one, which hosts insist on.
    int windowId() const { return 0; }
    QString iconThemePath() const { return m_look.iconThemePath; }
    QString iconName() const
    {
        if (m_handlers.iconRead)
            m_handlers.iconRead();
        return m_look.iconName;
    }
    QString noName() const { return {}; }
    DBusIconPixmapList iconPixmap() const
    {
        if (m_handlers.iconRead)
            m_handlers.iconRead();
        return m_icon;
    }
    DBusIconPixmapList noPixmaps() const { return {}; }
    DBusToolTip toolTip() const { return {QString(), {}, m_look.toolTip, QString()}; }
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return m_menuPath; }

    // The bytes of the protocol's pixmap: each pixel in network byte order.
    static DBusIconPixmap toDBus(const StatusNotifierItem::Pixmap& pixmap);

public Q_SLOTS:
    void ContextMenu(int x, int y, const QDBusMessage& message);
    void Activate(int x, int y, const QDBusMessage& message);
    void SecondaryActivate(int x, int y, const QDBusMessage& message);
    void Scroll(int delta, const QString& orientation, const QDBusMessage& message);

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    // Runs a handler once the call has been answered, so that what it does (a quit, a window
    // that takes the focus) never races the reply.
    void later(const std::function<void(QPoint)>& handler, QPoint at);

    DBusCallerCheck m_callers;
    QDBusObjectPath m_menuPath;
    const StatusNotifierItem::Handlers& m_handlers;
    StatusNotifierItem::Look m_look;
    DBusIconPixmapList m_icon;
};

} // namespace tarvelock
