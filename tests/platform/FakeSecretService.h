#pragma once

#include "platform/linux/keychain/SecretServiceTypes.h"
#include "platform/linux/keychain/SessionCipher.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QMap>
#include <QMutex>
#include <QStringList>
#include <QThread>

#include <optional>

namespace tarvelock::test {

// A Secret Service of the test's own on the session bus, for what GNOME Keyring does not do on
// request: a service without the Diffie-Hellman algorithm, no default collection, locked items
// behind a prompt that is answered, dismissed or left open, and malformed answers. It answers on
// a thread and a connection of its own, since the keychain's calls block the test's thread.
class FakeSecretService final : public QDBusVirtualObject {
    Q_OBJECT

public:
    enum class PromptAnswer { unlock, dismiss, never };

    struct Settings {
        bool offersEncryption = true;
        bool hasDefaultCollection = true;
        bool itemsLocked = false;
        PromptAnswer prompt = PromptAnswer::unlock;
        bool malformedSearch = false;
        bool secretsOfAnotherSession = false;
    };

    struct Item {
        SecretServiceAttributes attributes;
        QString label;
        QByteArray secret;
    };

    explicit FakeSecretService(Settings settings);
    ~FakeSecretService() override;

    bool ready() const { return m_ready; }
    // What the service saw: each call as "Interface.Method", the algorithms sessions were asked
    // for, the secrets' bytes as they crossed the bus, the collections made (label, alias).
    QStringList calls() const;
    QStringList algorithms() const;
    QList<QByteArray> secretsOnTheBus() const;
    QStringList collectionsMade() const;
    QMap<QString, Item> items() const;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusMessage answer(const QDBusMessage& message);
    QDBusMessage openSession(const QDBusMessage& message);
    QDBusMessage searchItems(const QDBusMessage& message);
    QDBusMessage getSecrets(const QDBusMessage& message);
    QDBusMessage createItem(const QDBusMessage& message);
    std::optional<QByteArray> plain(const SecretServiceSecret& secret) const;

    Settings m_settings;
    QThread m_thread;
    QString m_connectionName;
    bool m_ready = false;
    mutable QMutex m_mutex;
    QStringList m_calls;
    QStringList m_algorithms;
    QList<QByteArray> m_secretsOnTheBus;
    QStringList m_collectionsMade;
    QMap<QString, Item> m_items;
    QSet<QString> m_unlocked;
    QMap<QString, std::shared_ptr<SessionCipher>> m_sessions;
    int m_next = 0;
};

} // namespace tarvelock::test
