/*
 * Turns three kinds of bus news into one handler call: a collection reports that it is no longer
 * locked, a changed collection says so when asked, or the service's name gets a new owner. The
 * three paths meet in announce(), which passes no details and does nothing while no handler is
 * set. One unlocking may arrive by more than one path, so the handler must bear being called
 * again.
 */
#include "platform/linux/DBusKeychainWatch.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

namespace tarvelock {

namespace {

const QString servicePath = QStringLiteral("/org/freedesktop/secrets");
const QString serviceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString collectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString lockedProperty = QStringLiteral("Locked");

// A value may arrive bare or inside a QDBusVariant. toBool() on the wrapper itself would give
// false, which the callers here would read as unlocked.
QVariant unwrapped(QVariant value)
{
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

DBusKeychainWatch::DBusKeychainWatch(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_owner(serviceName, m_bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    // Without a bus nothing is connected, so the handler is never called.
    if (!m_bus.isConnected())
        return;
    // Any path: each collection is an object of its own below the service's.
    m_bus.connect(serviceName, QString(), propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                  SLOT(propertiesChanged(QDBusMessage)));
    m_bus.connect(serviceName, servicePath, serviceInterface, QStringLiteral("CollectionChanged"), this,
                  SLOT(collectionChanged(QDBusMessage)));
    connect(&m_owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                // An empty owner means the name was given up, so there is no store to read. A
                // handover from one owner to another does count.
                if (!owner.isEmpty())
                    announce();
            });
}

void DBusKeychainWatch::setReadableHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

void DBusKeychainWatch::propertiesChanged(const QDBusMessage& message)
{
    const auto arguments = message.arguments();
    // The first argument names the interface whose properties changed. The match covers every path
    // of the service, so changes of other interfaces arrive here as well.
    if (arguments.size() < 2 || arguments[0].toString() != collectionInterface)
        return;
    const auto changed = qdbus_cast<QVariantMap>(arguments[1]);
    const auto locked = changed.constFind(lockedProperty);
    // A map with Locked false announces; one with Locked true, or without the property, does not.
    if (locked != changed.constEnd() && !unwrapped(*locked).toBool())
        announce();
}

void DBusKeychainWatch::collectionChanged(const QDBusMessage& message)
{
    // The signal does not say what changed: the collection's Locked property tells, asked
    // without waiting.
    const auto arguments = message.arguments();
    if (arguments.isEmpty())
        return;
    const auto path = qdbus_cast<QDBusObjectPath>(arguments[0]).path();
    if (path.isEmpty())
        return;
    // The question goes to the signal's own sender, not to whoever holds the well-known name by
    // then.
    auto request =
        QDBusMessage::createMethodCall(message.service(), path, propertiesInterface, QStringLiteral("Get"));
    request << collectionInterface << lockedProperty;
    m_bus.callWithCallback(request, this, SLOT(lockedAnswered(QDBusMessage)));
}

void DBusKeychainWatch::lockedAnswered(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
        !unwrapped(reply.arguments().first()).toBool())
        announce();
}

void DBusKeychainWatch::announce()
{
    if (m_handler)
        m_handler();
}

} // namespace tarvelock
