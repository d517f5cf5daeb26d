#pragma once

#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace tarvelock {

// The structures that a status notifier item and its menu carry over the bus, with the
// marshalling of each. Register them with registerStatusNotifierTypes() before the first use.

// (iiay): one size of an icon, ARGB32 pixels in network byte order.
struct DBusIconPixmap {
    int width = 0;
    int height = 0;
    QByteArray bytes;
};
using DBusIconPixmapList = QList<DBusIconPixmap>;

// (sa(iiay)ss): an icon name, an icon, a title and a description.
struct DBusToolTip {
    QString iconName;
    DBusIconPixmapList icon;
    QString title;
    QString description;
};

// (ia{sv}av): a menu entry with its properties and its children, each child a variant that
// holds the same structure.
struct DBusMenuLayout {
    int id = 0;
    QVariantMap properties;
    std::vector<DBusMenuLayout> children;
};

// (ia{sv}): the properties of one menu entry.
struct DBusMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};
using DBusMenuItemPropertiesList = QList<DBusMenuItemProperties>;

// (ias): the properties an entry no longer has.
struct DBusMenuItemRemovedProperties {
    int id = 0;
    QStringList names;
};
using DBusMenuItemRemovedPropertiesList = QList<DBusMenuItemRemovedProperties>;

// (isvu): one event of a group.
struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using DBusMenuEventList = QList<DBusMenuEvent>;

QDBusArgument& operator<<(QDBusArgument& argument, const DBusIconPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusIconPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusToolTip& toolTip);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayout& layout);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayout& layout);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemRemovedProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemRemovedProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event);

void registerStatusNotifierTypes();

} // namespace tarvelock

Q_DECLARE_METATYPE(tarvelock::DBusIconPixmap)
Q_DECLARE_METATYPE(tarvelock::DBusToolTip)
Q_DECLARE_METATYPE(tarvelock::DBusMenuLayout)
Q_DECLARE_METATYPE(tarvelock::DBusMenuItemProperties)
Q_DECLARE_METATYPE(tarvelock::DBusMenuItemRemovedProperties)
Q_DECLARE_METATYPE(tarvelock::DBusMenuEvent)
