#pragma once

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QMap>
#include <QMetaType>
#include <QString>

namespace tarvelock {

// The names and structures of the freedesktop Secret Service that the keychain uses over the
// bus. Register the structures with registerSecretServiceTypes() before the first call.
namespace SecretServiceNames {
inline const QString service = QStringLiteral("org.freedesktop.secrets");
inline const QString servicePath = QStringLiteral("/org/freedesktop/secrets");
inline const QString defaultCollection = QStringLiteral("/org/freedesktop/secrets/aliases/default");
inline const QString serviceInterface = QStringLiteral("org.freedesktop.Secret.Service");
inline const QString collectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
inline const QString itemInterface = QStringLiteral("org.freedesktop.Secret.Item");
inline const QString sessionInterface = QStringLiteral("org.freedesktop.Secret.Session");
inline const QString promptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");
// The object path that stands for "none" where a path is answered, as for a prompt not needed.
inline const QString noObject = QStringLiteral("/");
} // namespace SecretServiceNames

// (oayays): a secret as it crosses the bus, encrypted for the session it names.
struct SecretServiceSecret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

// a{ss}: an item's attributes.
using SecretServiceAttributes = QMap<QString, QString>;
// a{o(oayays)}: the secrets of items, by item.
using SecretServiceSecrets = QMap<QDBusObjectPath, SecretServiceSecret>;

QDBusArgument& operator<<(QDBusArgument& argument, const SecretServiceSecret& secret);
const QDBusArgument& operator>>(const QDBusArgument& argument, SecretServiceSecret& secret);

void registerSecretServiceTypes();

} // namespace tarvelock

Q_DECLARE_METATYPE(tarvelock::SecretServiceSecret)
Q_DECLARE_METATYPE(tarvelock::SecretServiceSecrets)
