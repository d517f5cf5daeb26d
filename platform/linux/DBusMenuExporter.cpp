/*
 * Offers the tray menu on the bus as a root with id 0 and the entries as its direct children.
 * setEntries() replaces the list and signals either a new layout or changed properties, and the
 * host reads the details through the getters. The slots for the host begin with admits(), which
 * answers a refused call itself, so the slot must then return without a reply of its own. Clicks,
 * single or grouped, pass through click(), which calls the menuTriggered handler later from the
 * event loop.
 */
#include "platform/linux/DBusMenuExporter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QTimer>

#include <algorithm>

namespace tarvelock {

namespace {

QVariantMap entryProperties(const StatusNotifierItem::MenuEntry& entry)
{
    if (entry.separator)
        return {{QStringLiteral("type"), QStringLiteral("separator")}};
    // A single underscore marks the access key in a dbusmenu label; ours have none.
    QString label = entry.label;
    // The label "a_b" goes out as "a__b", which the host shows with one underscore.
    label.replace(QLatin1Char('_'), QStringLiteral("__"));
    return {{QStringLiteral("type"), QStringLiteral("standard")},
            {QStringLiteral("label"), label},
            {QStringLiteral("enabled"), entry.enabled},
            {QStringLiteral("visible"), true}};
}

// Label and enabled state are left out, since a property update can carry those. The lengths are
// compared too, and setEntries() relies on that when it walks both lists by one index.
bool sameLayout(const QList<StatusNotifierItem::MenuEntry>& a, const QList<StatusNotifierItem::MenuEntry>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.id == y.id && x.separator == y.separator;
    });
}

QString unknown(int id)
{
    return QStringLiteral("No menu entry has the id %1").arg(id);
}

// Each id once, in the order first named: a caller who repeats an id gets no more for it.
QList<int> distinct(const QList<int>& ids)
{
    // The ids 3, 0, 3 give 3, 0.
    QList<int> out;
    for (int id : ids) {
        if (!out.contains(id))
            out.append(id);
    }
    return out;
}

} // namespace

// The bus is copied into m_bus and then moved into m_callers. Members are initialised in the order
// of their declaration, so m_bus must be declared before m_callers.
DBusMenuExporter::DBusMenuExporter(QObject* object, QDBusConnection bus,
                                   const StatusNotifierItem::Handlers& handlers)
    : QDBusAbstractAdaptor(object)
    , m_bus(bus)
    , m_callers(std::move(bus))
    , m_handlers(handlers)
{
    // Under the names the slots' signatures give them, too.
    static const bool registered = [] {
        // The static initialiser runs this once per process, however many exporters are made.
        qRegisterMetaType<DBusMenuIdRequest>("tarvelock::DBusMenuIdRequest");
        qRegisterMetaType<DBusMenuEventRequest>("tarvelock::DBusMenuEventRequest");
        qDBusRegisterMetaType<DBusMenuIdRequest>();
        qDBusRegisterMetaType<DBusMenuEventRequest>();
        return true;
    }();
    Q_UNUSED(registered);
}

void DBusMenuExporter::setEntries(const QList<StatusNotifierItem::MenuEntry>& entries)
{
    // The new list is in place before a signal goes out, so a host that reads in answer to it gets
    // the new entries.
    const auto before = std::exchange(m_entries, entries);
    if (!sameLayout(before, entries)) {
        // Swapping two entries raises the revision; changing a label does not. The signal names
        // the root, so the host reads the whole menu again and needs no property update besides.
        ++m_revision;
        Q_EMIT LayoutUpdated(m_revision, 0);
        return;
    }
    DBusMenuItemPropertiesList updated;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (!(before[index] == entries[index]))
            updated.append({entries[index].id, entryProperties(entries[index])});
    }
    // The second list would name properties that went away. There are none: entryProperties()
    // gives a fixed set of keys for each kind of entry, and an equal layout means equal kinds.
    if (!updated.isEmpty())
        Q_EMIT ItemsPropertiesUpdated(updated, {});
}

uint DBusMenuExporter::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                 const QDBusMessage& message, DBusMenuLayout& layout)
{
    // The menu is flat, so a depth asks for no more than the root and its entries.
    if (!admits(message, false, propertyNames))
        return m_revision;
    if (!knows(parentId)) {
        fail(message, unknown(parentId));
        return m_revision;
    }
    layout = {parentId, properties(parentId, propertyNames), {}};
    // Depth 0 gives the root alone, while -1, 1 and 5 all add the entries. An entry asked for as
    // parent has no children.
    if (parentId == 0 && recursionDepth != 0) {
        for (const auto& entry : m_entries)
            layout.children.push_back({entry.id, properties(entry.id, propertyNames), {}});
    }
    return m_revision;
}

DBusMenuItemPropertiesList DBusMenuExporter::GetGroupProperties(const DBusMenuIdRequest& ids,
                                                                const QStringList& propertyNames,
                                                                const QDBusMessage& message)
{
    // An empty list asks for every entry; ids that do not exist are left out.
    DBusMenuItemPropertiesList out;
    if (!admits(message, ids.tooLong, propertyNames))
        return out;
    if (ids.items.isEmpty()) {
        // The root is not among these, but a caller who names 0 gets it below, because knows(0) is
        // true.
        for (const auto& entry : m_entries)
            out.append({entry.id, properties(entry.id, propertyNames)});
        return out;
    }
    for (int id : distinct(ids.items)) {
        if (knows(id))
            out.append({id, properties(id, propertyNames)});
    }
    return out;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString& name, const QDBusMessage& message)
{
    if (!admits(message))
        return QDBusVariant(QVariant(0));
    if (!knows(id)) {
        fail(message, unknown(id));
        return QDBusVariant(QVariant(0));
    }
    const QVariantMap found = properties(id, {name});
    // properties() drops names the entry lacks, so asking a separator for its label ends here.
    if (!found.contains(name)) {
        fail(message, QStringLiteral("The menu entry %1 has no property %2").arg(id).arg(name));
        return QDBusVariant(QVariant(0));
    }
    return QDBusVariant(found.value(name));
}

void DBusMenuExporter::Event(int id, const QString& eventId, const QDBusVariant&, uint,
                             const QDBusMessage& message)
{
    if (!admits(message))
        return;
    if (!knows(id)) {
        fail(message, unknown(id));
        return;
    }
    click(id, eventId);
}

QList<int> DBusMenuExporter::EventGroup(const DBusMenuEventRequest& events, const QDBusMessage& message)
{
    QList<int> errors;
    if (!admits(message, events.tooLong))
        return errors;
    // One click per entry and call, however often the call repeats it.
    QList<int> clicked;
    bool anyKnown = false;
    for (const auto& event : events.items) {
        if (!knows(event.id)) {
            // Each unknown id is reported once. With only entry 1 present, events for 1, 9 and 9
            // return just 9 and still click 1.
            if (!errors.contains(event.id))
                errors.append(event.id);
            continue;
        }
        // Set before the kind of event is looked at, so any event for a known entry keeps the
        // whole call from failing.
        anyKnown = true;
        if (event.eventId == QLatin1String("clicked") && !clicked.contains(event.id)) {
            clicked.append(event.id);
            click(event.id, event.eventId);
        }
    }
    // An empty group is no error; a group naming only unknown ids is.
    if (!events.items.isEmpty() && !anyKnown)
        fail(message, QStringLiteral("None of the menu entries exists"));
    return errors;
}

bool DBusMenuExporter::AboutToShow(int id, const QDBusMessage& message)
{
    if (!admits(message))
        return false;
    if (!knows(id)) {
        fail(message, unknown(id));
        return false;
    }
    // The menu is kept current as the client changes, so the host never needs to read it again.
    return false;
}

QList<int> DBusMenuExporter::AboutToShowGroup(const DBusMenuIdRequest& ids, const QDBusMessage& message,
                                              QList<int>& idErrors)
{
    idErrors.clear();
    if (!admits(message, ids.tooLong))
        return {};
    for (int id : distinct(ids.items)) {
        if (!knows(id))
            idErrors.append(id);
    }
    // The list of entries to read again is empty for the same reason AboutToShow() gives false;
    // unknown ids go back through idErrors.
    return {};
}

const StatusNotifierItem::MenuEntry* DBusMenuExporter::find(int id) const
{
    const auto entry =
        std::find_if(m_entries.begin(), m_entries.end(), [id](const auto& e) { return e.id == id; });
    // The pointer leads into m_entries and holds only until setEntries() replaces the list.
    return entry == m_entries.end() ? nullptr : &*entry;
}

bool DBusMenuExporter::knows(int id) const
{
    // The root has no entry of its own. An entry must therefore not use the id 0: properties()
    // would describe the root in its place and click() would ignore it.
    return id == 0 || find(id);
}

QVariantMap DBusMenuExporter::properties(int id, const QStringList& names) const
{
    QVariantMap all;
    if (id == 0) {
        all = {{QStringLiteral("children-display"), QStringLiteral("submenu")}};
    } else if (const auto* entry = find(id)) {
        all = entryProperties(*entry);
    }
    // No names means all properties.
    if (names.isEmpty())
        return all;
    QVariantMap named;
    for (const auto& name : names) {
        if (all.contains(name))
            named.insert(name, all.value(name));
    }
    return named;
}

void DBusMenuExporter::fail(const QDBusMessage& message, const QString& text, QDBusError::ErrorType type)
{
    // Must be set before the slot returns, or Qt would send the slot's return values as a second
    // reply.
    message.setDelayedReply(true);
    m_bus.send(message.createErrorReply(type, text));
}

bool DBusMenuExporter::admits(const QDBusMessage& message, bool tooLong, const QStringList& names)
{
    // The caller is checked first, and its refusal is already answered there, so no limit error
    // may follow it.
    if (!m_callers.admits(message))
        return false;
    if (tooLong) {
        fail(message, QStringLiteral("A call may name at most %1 menu entries or events").arg(maximumIds),
             QDBusError::LimitsExceeded);
        return false;
    }
    if (names.size() > maximumPropertyNames) {
        fail(message, QStringLiteral("A call may name at most %1 properties").arg(maximumPropertyNames),
             QDBusError::LimitsExceeded);
        return false;
    }
    return true;
}

void DBusMenuExporter::click(int id, const QString& eventId)
{
    // Other events, such as "hovered", are accepted without effect, and so is a click on the root.
    if (eventId != QLatin1String("clicked") || id == 0)
        return;
    const auto* entry = find(id);
    // The host may show an older state of the menu, so the entry is checked as it is now.
    if (!entry || entry->separator || !entry->enabled)
        return;
    // The handler runs after the slot has returned, so its work does not hold up the reply. The id
    // is captured and not the entry, whose pointer would dangle if setEntries() ran first. With
    // this exporter as context, Qt drops the call if the exporter is destroyed before then.
    QTimer::singleShot(0, this, [this, id] {
        if (m_handlers.menuTriggered)
            m_handlers.menuTriggered(id);
    });
}

} // namespace tarvelock
