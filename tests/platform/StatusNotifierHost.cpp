/*
 * Claims the watcher's name on a bus connection of its own and exports the watcher object from a
 * second thread. Each registration is recorded as an item, whose signals are then appended to one
 * shared record, along with those of its menu once that has been looked up. Calls go out
 * asynchronously, and both they and the waits poll through waitUntil. Property reads are built on
 * call(), and menu reads first ask the item for its menu path.
 */
#include "tests/platform/StatusNotifierHost.h"

#include "tests/platform/StatusNotifierWatcherAdaptor.h"
#include "tests/support/WaitUntil.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>

namespace tarvelock::test {

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

QString nextConnectionName()
{
    // connectToBus hands back the existing connection for a name it knows, so every host takes a
    // fresh one: status-notifier-host-1, then -2.
    static int count = 0;
    return QStringLiteral("status-notifier-host-%1").arg(++count);
}

} // namespace

StatusNotifierHost::StatusNotifierHost()
    : m_name(nextConnectionName())
    , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name))
    , m_watcherObject(new QObject)
{
    // The adaptor must be attached before the object changes threads and before it is exported,
    // since ExportAdaptors publishes the adaptors found on the object.
    new StatusNotifierWatcherAdaptor(m_watcherObject, *this);
    m_watcherThread.start();
    m_watcherObject->moveToThread(&m_watcherThread);
    m_bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), m_watcherObject,
                         QDBusConnection::ExportAdaptors);
    // Claimed last, so whoever sees the name appear finds the object already there. False when
    // another connection owns the name.
    m_claimed = m_bus.registerService(watcherService);
}

StatusNotifierHost::~StatusNotifierHost()
{
    m_bus.unregisterService(watcherService);
    m_bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    // The watcher's object is deleted on its own thread, as its adaptor requires.
    QMetaObject::invokeMethod(
        m_watcherObject, [object = m_watcherObject] { delete object; }, Qt::BlockingQueuedConnection);
    // Only after the blocking deletion, which needs this thread's event loop still running.
    m_watcherThread.quit();
    m_watcherThread.wait();
    QDBusConnection::disconnectFromBus(m_name);
}

bool StatusNotifierHost::waitForItems(int count, int milliseconds) const
{
    // Registrations are counted, not distinct items: one that registers twice counts as two.
    return waitUntil([&] { return m_items.size() >= count; }, milliseconds);
}

void StatusNotifierHost::registered(const QString& service, const QString& sender)
{
    // An item names its service, or, by the object path alone, the connection it called from.
    Item item = service.startsWith(QLatin1Char('/')) ? Item{sender, service}
                                                     : Item{service, QStringLiteral("/StatusNotifierItem")};
    // Recorded before the signal below is emitted. The empty signal name in connect matches every
    // signal of the item's interface.
    m_items.append(item);
    m_bus.connect(item.service, item.path, itemInterface, QString(), this, SLOT(signalled(QDBusMessage)));
    Q_EMIT itemRegistered(item);
}

QDBusMessage StatusNotifierHost::call(const Item& item, const QString& path, const QString& interface,
                                      const QString& method, const QVariantList& arguments, int milliseconds)
{
    auto message = QDBusMessage::createMethodCall(item.service, path, interface, method);
    message.setArguments(arguments);
    QDBusPendingCall pending = m_bus.asyncCall(message, milliseconds);
    // Waits a second longer than the call's own timeout, 6000 ms for 5000, so a silent peer yields
    // the bus's timeout error and not an unfinished call.
    waitUntil([&] { return pending.isFinished(); }, milliseconds + 1000);
    return pending.reply();
}

QVariant StatusNotifierHost::itemProperty(const Item& item, const QString& name)
{
    const auto reply =
        call(item, item.path, propertiesInterface, QStringLiteral("Get"), {itemInterface, name});
    // Get wraps its value in a variant; an error reply ends as an invalid QVariant.
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

QMap<QString, QString> StatusNotifierHost::itemPropertyTypes(const Item& item)
{
    const auto reply = call(item, item.path, propertiesInterface, QStringLiteral("GetAll"), {itemInterface});
    QMap<QString, QString> out;
    const QDBusArgument all = reply.arguments().value(0).value<QDBusArgument>();
    all.beginMap();
    while (!all.atEnd()) {
        QString name;
        QDBusVariant value;
        all.beginMapEntry();
        all >> name >> value;
        all.endMapEntry();
        const QVariant variant = value.variant();
        // Structures and arrays arrive still marshalled and report their own signature; simple
        // types are mapped back, such as bool to "b".
        out.insert(name, variant.metaType() == QMetaType::fromType<QDBusArgument>()
                             ? variant.value<QDBusArgument>().currentSignature()
                             : QString::fromLatin1(QDBusMetaType::typeToSignature(variant.metaType())));
    }
    all.endMap();
    return out;
}

QString StatusNotifierHost::menuPath(const Item& item)
{
    const QString path = itemProperty(item, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    // The menu's signals are followed from the first time the host looks the menu up.
    const QString key = item.service + path;
    // An unreadable Menu property gives an empty path, which is returned without connecting
    // anything.
    if (!path.isEmpty() && !m_watchedMenus.contains(key)) {
        m_watchedMenus.append(key);
        m_bus.connect(item.service, path, menuInterface, QString(), this, SLOT(signalled(QDBusMessage)));
    }
    return path;
}

QVariant StatusNotifierHost::menuProperty(const Item& item, const QString& name)
{
    const auto reply =
        call(item, menuPath(item), propertiesInterface, QStringLiteral("Get"), {menuInterface, name});
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

void StatusNotifierHost::clearSignals()
{
    // Both lists are cleared together, so an index means the same signal in each.
    m_signals.clear();
    m_signalMessages.clear();
}

bool StatusNotifierHost::waitForSignal(const QString& name, int milliseconds) const
{
    // A signal recorded earlier also satisfies this, so call clearSignals() before the change
    // under test.
    return waitUntil([&] { return m_signals.contains(name); }, milliseconds);
}

void StatusNotifierHost::signalled(const QDBusMessage& message)
{
    m_signals.append(message.member());
    m_signalMessages.append(message);
}

} // namespace tarvelock::test
