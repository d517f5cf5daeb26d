/*
 * Lets QtDBus marshal the secret structure and the maps used with it, once
 * registerSecretServiceTypes() has run.
 */
#include "platform/linux/keychain/SecretServiceTypes.h"

#include <QDBusMetaType>

#include <mutex>

namespace tarvelock {

QDBusArgument& operator<<(QDBusArgument& argument, const SecretServiceSecret& secret)
{
    // The order of the fields is the wire format (oayays), so both operators must keep the same
    // one.
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SecretServiceSecret& secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

void registerSecretServiceTypes()
{
    // Repeated or concurrent calls register the types once.
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<SecretServiceSecret>();
        qDBusRegisterMetaType<SecretServiceAttributes>();
        qDBusRegisterMetaType<SecretServiceSecrets>();
    });
}

} // namespace tarvelock
