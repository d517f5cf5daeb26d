/*
 * Marshals the tray item's and menu's structures to and from D-Bus, and registers them with Qt's
 * type system. Each pair of operators handles the fields in the same order, and that order is the
 * wire signature, so a change to one side needs the same change to the other and to the struct.
 * Lists need no operators here, since QtDBus marshals a QList through the operators of its
 * element. The menu layout alone is recursive: its operators reach themselves again through
 * variants.
 */
#include "platform/linux/StatusNotifierTypes.h"

#include <QDBusMetaType>

namespace tarvelock {

QDBusArgument& operator<<(QDBusArgument& argument, const DBusIconPixmap& pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.bytes;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusIconPixmap& pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.bytes;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusToolTip& toolTip)
{
    argument.beginStructure();
    // The icon list is written even when empty, as an empty array, so the signature stays
    // (sa(iiay)ss).
    argument << toolTip.iconName << toolTip.icon << toolTip.title << toolTip.description;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusToolTip& toolTip)
{
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.icon >> toolTip.title >> toolTip.description;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayout& layout)
{
    argument.beginStructure();
    argument << layout.id << layout.properties;
    // A D-Bus signature cannot refer to itself, so each child travels inside a variant. The
    // element type is stated up front because a leaf has no child to show it, and its empty array
    // must still be typed av.
    argument.beginArray(QMetaType::fromType<QDBusVariant>());
    for (const auto& child : layout.children)
        argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayout& layout)
{
    argument.beginStructure();
    argument >> layout.id >> layout.properties;
    // The loop below appends, so children already in the target would otherwise mix with those
    // read.
    layout.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // The variant holds the child still marshalled; the cast runs this operator on it, one
        // level deeper each time, until a leaf's empty array ends the descent.
        layout.children.push_back(qdbus_cast<DBusMenuLayout>(child.variant()));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemRemovedProperties& item)
{
    argument.beginStructure();
    argument << item.id << item.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemRemovedProperties& item)
{
    argument.beginStructure();
    argument >> item.id >> item.names;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event)
{
    argument.beginStructure();
    // The data stays wrapped as a QDBusVariant, which keeps its place in the signature a v
    // whatever type the event carries.
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event)
{
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

// The work sits in the initializer of a function-local static, so it runs once however often this
// is called, and a concurrent first call waits for it to finish.
void registerStatusNotifierTypes()
{
    // The lists are also registered under the names the adaptors' signatures give them.
    static const bool registered = [] {
        qRegisterMetaType<DBusIconPixmapList>("tarvelock::DBusIconPixmapList");
        qRegisterMetaType<DBusMenuItemPropertiesList>("tarvelock::DBusMenuItemPropertiesList");
        qRegisterMetaType<DBusMenuItemRemovedPropertiesList>("tarvelock::DBusMenuItemRemovedPropertiesList");
        qRegisterMetaType<DBusMenuEventList>("tarvelock::DBusMenuEventList");
        // This ties the operators above to each type; without it QtDBus can neither send the type
        // nor work out its signature.
        qDBusRegisterMetaType<DBusIconPixmap>();
        qDBusRegisterMetaType<DBusIconPixmapList>();
        qDBusRegisterMetaType<DBusToolTip>();
        qDBusRegisterMetaType<DBusMenuLayout>();
        qDBusRegisterMetaType<DBusMenuItemProperties>();
        qDBusRegisterMetaType<DBusMenuItemPropertiesList>();
        qDBusRegisterMetaType<DBusMenuItemRemovedProperties>();
        qDBusRegisterMetaType<DBusMenuItemRemovedPropertiesList>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<DBusMenuEventList>();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace tarvelock
