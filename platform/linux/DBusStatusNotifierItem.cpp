#include "platform/linux/DBusStatusNotifierItem.h"

#include "platform/linux/DBusDescriptorLimit.h"
#include "platform/linux/DBusMenuExporter.h"
#include "platform/linux/StatusNotifierItemAdaptor.h"
#include "platform/linux/StatusNotifierTypes.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFile>

namespace tarvelock {

namespace {

const QString watcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
// A watcher that does not say within this time whether a host is there is taken as absent; the
// start waits for that answer, unlike the registration, which may take as long as it takes.
constexpr int watcherTimeoutMs = 1000;
// RequestName's flag: fail at once rather than wait in the queue for the name.
constexpr uint doNotQueue = 4;
constexpr uint primaryOwner = 1;

} // namespace

DBusStatusNotifierItem::DBusStatusNotifierItem(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_watcher(watcherService, m_bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    registerStatusNotifierTypes();
    // A caller of the item could otherwise drop the client's connection with one message.
    DBusDescriptorLimit::raise(m_bus);
    m_item = new StatusNotifierItemAdaptor(&m_itemObject, m_bus, QDBusObjectPath(menuPath), m_handlers);
    m_menu = new DBusMenuExporter(&m_menuObject, m_bus, m_handlers);
    // A watcher that restarts has forgotten every item; one that appears late learns of ours.
    connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                if (!owner.isEmpty() && owner != m_watcherOwner && !m_service.isEmpty())
                    registerWith(owner);
            });
}

DBusStatusNotifierItem::~DBusStatusNotifierItem()
{
    m_bus.unregisterObject(itemPath);
    m_bus.unregisterObject(menuPath);
    if (!m_service.isEmpty() && m_service != m_bus.baseService())
        m_bus.unregisterService(m_service);
}

bool DBusStatusNotifierItem::hostAvailable() const
{
    auto get = QDBusMessage::createMethodCall(watcherService, watcherPath,
                                              QStringLiteral("org.freedesktop.DBus.Properties"),
                                              QStringLiteral("Get"));
    get << watcherInterface << QStringLiteral("IsStatusNotifierHostRegistered");
    // One round trip at start-up: without a watcher the bus answers at once that there is none,
    // and a watcher that is only installed is not started for the question.
    get.setAutoStartService(false);
    const QDBusMessage reply = m_bus.call(get, QDBus::Block, watcherTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

void DBusStatusNotifierItem::setHandlers(Handlers handlers)
{
    m_handlers = std::move(handlers);
}

void DBusStatusNotifierItem::show()
{
    if (!m_service.isEmpty())
        return;
    m_bus.registerObject(itemPath, &m_itemObject, QDBusConnection::ExportAdaptors);
    m_bus.registerObject(menuPath, &m_menuObject, QDBusConnection::ExportAdaptors);
    claimName();
}

void DBusStatusNotifierItem::setLook(const Look& look)
{
    m_item->setLook(look);
}

void DBusStatusNotifierItem::setMenu(const QList<MenuEntry>& entries)
{
    m_menu->setEntries(entries);
}

void DBusStatusNotifierItem::claimName()
{
    const QString wanted =
        QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
    auto request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    request << wanted << doNotQueue;
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(request), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call, wanted] {
        call->deleteLater();
        const QDBusPendingReply<uint> reply = *call;
        // A watcher takes the connection's own name as well, with the item at the usual path.
        m_service = !reply.isError() && reply.value() == primaryOwner ? wanted : m_bus.baseService();
        registerWithWatcher();
    });
}

void DBusStatusNotifierItem::registerWithWatcher()
{
    // The call goes to the watcher's own connection rather than its well-known name, so the
    // answer is known to come from that watcher; a reply does not reliably name its sender.
    auto ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    ask << watcherService;
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] {
        call->deleteLater();
        const QDBusPendingReply<QString> reply = *call;
        // Without a watcher there is nobody to ask; one that comes later is told on arrival.
        if (!reply.isError())
            registerWith(reply.value());
    });
}

void DBusStatusNotifierItem::registerWith(const QString& owner)
{
    auto message = QDBusMessage::createMethodCall(owner, watcherPath, watcherInterface,
                                                  QStringLiteral("RegisterStatusNotifierItem"));
    // The item is named by its object path, which every watcher resolves to the calling
    // connection. GNOME's AppIndicator extension, given the well-known name instead, watches
    // that name as well and, when the name shows up while it is still reading the item, drops
    // the item: no icon for a client that starts while the shell is already running.
    message << itemPath;
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call, owner] {
        call->deleteLater();
        // A watcher that hears of the item twice (it started as the item did) counts once.
        if (call->isError() || owner == m_watcherOwner)
            return;
        m_watcherOwner = owner;
        m_hostRecolours = recolours(owner);
        if (m_handlers.registered)
            m_handlers.registered();
    });
}

bool DBusStatusNotifierItem::recolours(const QString& owner) const
{
    // Panels that host their own watcher and were seen to draw a named icon in the colours of its
    // file, whatever their own: on their dark bars a symbolic icon would vanish.
    static const QStringList drawAsIs{QStringLiteral("waybar"), QStringLiteral("lxqt-panel")};
    auto ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
    ask << owner;
    const QDBusMessage reply = m_bus.call(ask, QDBus::Block, watcherTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return true;
    QFile comm(QStringLiteral("/proc/%1/comm").arg(reply.arguments().first().toUInt()));
    if (!comm.open(QIODevice::ReadOnly))
        return true;
    return !drawAsIs.contains(QString::fromUtf8(comm.readAll().trimmed()));
}

} // namespace tarvelock
