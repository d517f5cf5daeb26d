/*
 * Chooses the bus for the tunnel service, builds calls to it and turns its D-Bus error names into
 * numbered errors of two domains. checkReply throws for an error reply or an unexpected signature,
 * so code after it can read the arguments by position. The code tables and the type registration
 * are made once, on first use.
 */
#include "platform/linux/TunnelServiceBus.h"

#include "platform/linux/DBusDescriptorLimit.h"

#include <QDBusMetaType>
#include <QHash>
#include <QMap>
#include <QVariantMap>

namespace tarvelock {

QDBusConnection TunnelServiceBus::connection()
{
    auto bus = onSystemBus() ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
    DBusDescriptorLimit::raise(bus);
    return bus;
}

bool TunnelServiceBus::onSystemBus()
{
    // Only the exact text "system" matches; unset, empty or "System" means the session bus. The
    // default user in TunnelServiceOwner::expectedUser() follows this choice too.
    return qEnvironmentVariable("TARVELOCK_TUNNEL_BUS") == QLatin1String("system");
}

QDBusMessage TunnelServiceBus::methodCall(const QString& interface, const QString& method)
{
    return QDBusMessage::createMethodCall(serviceName, objectPath, interface, method);
}

Error TunnelServiceBus::vpnError(const QString& name, const QString& message, long long fallbackCode)
{
    // Some names share a code: AccessDenied gives 5 like ConfigurationReadWriteFailed, and
    // MessageRefused gives 3 like ConnectionFailed, so the code alone does not tell them apart.
    static const QHash<QString, long long> codes = {
        {QStringLiteral("ConfigurationInvalid"), 1},
        {QStringLiteral("ConfigurationDisabled"), 2},
        {QStringLiteral("ConnectionFailed"), 3},
        {QStringLiteral("ConfigurationStale"), 4},
        {QStringLiteral("ConfigurationReadWriteFailed"), 5},
        {QStringLiteral("ConfigurationUnknown"), 6},
        {QStringLiteral("AccessDenied"), 5},
        {QStringLiteral("MessageRefused"), 3},
    };
    static const QString prefix = QStringLiteral("world.orvane.tarvelock.tunnel.Error.");
    long long code = fallbackCode;
    // The prefix followed by "ConfigurationStale" gives 4. A name such as
    // "org.freedesktop.DBus.Error.NoReply" lacks the prefix and keeps the fallback, as does a name
    // with the prefix that the table does not hold.
    if (name.startsWith(prefix))
        code = codes.value(name.mid(prefix.size()), fallbackCode);
    return Error(vpnErrorDomain, code, message.isEmpty() ? name : message);
}

void TunnelServiceBus::checkReply(const QDBusMessage& reply, QLatin1String signature, long long code,
                                  const QString& wrongForm)
{
    // This test comes first because an error reply has a signature of its own, and the service's
    // error would otherwise be reported as a wrong form.
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw vpnError(reply, code);
    if (reply.signature() != signature)
        throw Error(vpnErrorDomain, code, wrongForm);
}

Error TunnelServiceBus::extensionError(const QString& name, const QString& message)
{
    static const QHash<QString, long long> codes = {
        {QStringLiteral("Unknown"), 1},
        {QStringLiteral("ExtensionNotFound"), 4},
        {QStringLiteral("ValidationFailed"), 9},
        {QStringLiteral("ForbiddenBySystemPolicy"), 10},
        {QStringLiteral("RequestCanceled"), 11},
        {QStringLiteral("RequestSuperseded"), 12},
        {QStringLiteral("AuthorizationRequired"), 13},
    };
    static const QString prefix = QStringLiteral("world.orvane.tarvelock.tunnel.ExtensionError.");
    // Names from elsewhere and names the table lacks count as "Unknown", since callers pass no
    // fallback here.
    long long code = 1;
    if (name.startsWith(prefix))
        code = codes.value(name.mid(prefix.size()), 1);
    return Error(extensionErrorDomain, code, message.isEmpty() ? name : message);
}

void TunnelServiceBus::registerTypes()
{
    // A local static is initialized once even when threads race, so later calls skip the
    // registration.
    static const bool registered = [] {
        qDBusRegisterMetaType<QList<QVariantMap>>();
        qDBusRegisterMetaType<QMap<QString, QString>>();
        return true;
    }();
    (void)registered;
}

} // namespace tarvelock
