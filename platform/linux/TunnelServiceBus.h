#pragma once

#include "TarvelockCore/Error.h"

#include "platform/linux/TunnelServiceContract.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

namespace tarvelock {

// Where the tunnel service lives and how its D-Bus errors become the client's errors.
class TunnelServiceBus : public TunnelServiceContract {
public:
    static inline const QString vpnErrorDomain = QStringLiteral("NEVPNErrorDomain");
    static inline const QString extensionErrorDomain = QStringLiteral("OSSystemExtensionErrorDomain");

    // The session bus, or the system bus when TARVELOCK_TUNNEL_BUS is "system".
    static QDBusConnection connection();
    static bool onSystemBus();

    static QDBusMessage methodCall(const QString& interface, const QString& method);

    // A tunnel-service error of the "NEVPNErrorDomain" domain; D-Bus errors that are not the
    // service's own get `fallbackCode`.
    static Error vpnError(const QString& name, const QString& message, long long fallbackCode);
    static Error vpnError(const QDBusMessage& errorReply, long long fallbackCode)
    {
        return vpnError(errorReply.errorName(), errorReply.errorMessage(), fallbackCode);
    }

    // Throws the service's error for an error reply, and an error of `code` saying `wrongForm`
    // for a reply whose arguments are not of `signature`; `code` is also the fallback code.
    static void checkReply(const QDBusMessage& reply, QLatin1String signature, long long code,
                           const QString& wrongForm = QCoreApplication::translate(
                               "tarvelock::TunnelServiceBus",
                               "The tunnel service's answer has the wrong form."));

    // An activation error of the "OSSystemExtensionErrorDomain" domain.
    static Error extensionError(const QString& name, const QString& message);

    // Registers the container types the contract uses; safe to call more than once.
    static void registerTypes();
};

} // namespace tarvelock
