#pragma once

#include "platform/StatusNotifierItem.h"
#include "platform/linux/DBusBoundedList.h"
#include "platform/linux/DBusCallerCheck.h"
#include "platform/linux/StatusNotifierTypes.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

namespace tarvelock {

using DBusMenuIdRequest = DBusBoundedList<int, 64>;
using DBusMenuEventRequest = DBusBoundedList<DBusMenuEvent, 64>;

// A flat menu of a few entries over com.canonical.dbusmenu: the root (id 0) holds the entries in
// order. A change of which entries there are is a new layout revision; a change of an entry's
// label or enabled state only updates that entry's properties. Only the client's own user may
// call it, and a call may name only a few entries, events and properties: a host needs no more
// for a menu of a few entries, and a larger call is refused before any work is done for it.
class DBusMenuExporter final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    static constexpr qsizetype maximumIds = DBusMenuIdRequest::maximum;
    static constexpr qsizetype maximumEvents = DBusMenuEventRequest::maximum;
    static constexpr qsizetype maximumPropertyNames = 32;

    // `handlers` belongs to the caller and outlives the exporter; `bus` carries its error replies.
    DBusMenuExporter(QObject* object, QDBusConnection bus, const StatusNotifierItem::Handlers& handlers);

    void setEntries(const QList<StatusNotifierItem::MenuEntry>& entries);

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public Q_SLOTS:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   const QDBusMessage& message, tarvelock::DBusMenuLayout& layout);
    tarvelock::DBusMenuItemPropertiesList GetGroupProperties(const tarvelock::DBusMenuIdRequest& ids,
                                                             const QStringList& propertyNames,
                                                             const QDBusMessage& message);
    QDBusVariant GetProperty(int id, const QString& name, const QDBusMessage& message);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp,
               const QDBusMessage& message);
    QList<int> EventGroup(const tarvelock::DBusMenuEventRequest& events, const QDBusMessage& message);
    bool AboutToShow(int id, const QDBusMessage& message);
    QList<int> AboutToShowGroup(const tarvelock::DBusMenuIdRequest& ids, const QDBusMessage& message,
                                QList<int>& idErrors);

Q_SIGNALS:
    void ItemsPropertiesUpdated(const tarvelock::DBusMenuItemPropertiesList& updatedProps,
                                const tarvelock::DBusMenuItemRemovedPropertiesList& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    // The entry of `id`, or null when the menu holds none.
    const StatusNotifierItem::MenuEntry* find(int id) const;
    bool knows(int id) const;
    // The properties of the root (id 0) or of an entry, only those named when names are given.
    QVariantMap properties(int id, const QStringList& names) const;
    // Answers the call with an error in place of its reply, as a host expects for an unknown id.
    void fail(const QDBusMessage& message, const QString& text,
              QDBusError::ErrorType type = QDBusError::InvalidArgs);
    // Whether the call is the client's user's and asks no more than the bounds allow; when not,
    // it has been answered with an error.
    bool admits(const QDBusMessage& message, bool tooLong = false, const QStringList& names = {});
    // A click on an enabled entry runs its action once the call has been answered.
    void click(int id, const QString& eventId);

    QDBusConnection m_bus;
    DBusCallerCheck m_callers;
    const StatusNotifierItem::Handlers& m_handlers;
    QList<StatusNotifierItem::MenuEntry> m_entries;
    uint m_revision = 1;
};

} // namespace tarvelock

Q_DECLARE_METATYPE(tarvelock::DBusMenuIdRequest)
Q_DECLARE_METATYPE(tarvelock::DBusMenuEventRequest)
