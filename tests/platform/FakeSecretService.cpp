/*
 * Answers Secret Service calls on the session bus from maps held in memory, with Settings choosing
 * which refusals and odd replies a client meets. Each call enters through handleMessage on the
 * service's own thread, is logged and dispatched by answer under m_mutex, and its reply is sent
 * once the lock is released. Sessions opened by openSession are kept by path, and the
 * secret-carrying calls look them up again to encrypt or decrypt. The test's thread reads the
 * records through accessors that take the same mutex.
 */
#include "tests/platform/FakeSecretService.h"

#include <QDBusConnectionInterface>
#include <QDBusVariant>

namespace tarvelock::test {

namespace {

QDBusMessage error(const QDBusMessage& message, const char* name, const char* text)
{
    return message.createErrorReply(QString::fromLatin1(name), QString::fromLatin1(text));
}

} // namespace

FakeSecretService::FakeSecretService(Settings settings)
    : m_settings(settings)
    , m_connectionName(QStringLiteral("fake-secret-service"))
{
    // The D-Bus types are registered before the connection exists, so that the first message can
    // already be converted to and from them.
    registerSecretServiceTypes();
    moveToThread(&m_thread);
    m_thread.start();
    // The connection is made on the service's thread, whose loop then dispatches its calls.
    QMetaObject::invokeMethod(
        this,
        [this] {
            auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
            // The object is in place before the name is claimed, so a client that sees the name
            // finds something answering. If the first step fails, && skips the second; a name
            // already owned by another service also leaves m_ready false. The blocking call
            // returns only after this write, which is why ready() needs no lock.
            m_ready =
                bus.registerVirtualObject(SecretServiceNames::servicePath, this, QDBusConnection::SubPath) &&
                bus.interface()->registerService(SecretServiceNames::service).value() ==
                    QDBusConnectionInterface::ServiceRegistered;
        },
        Qt::BlockingQueuedConnection);
}

FakeSecretService::~FakeSecretService()
{
    // Teardown runs on the service's thread and blocks until done, so no call can reach the object
    // once its members start to go. It needs the thread's event loop, so it has to come before
    // quit(). Destroying the fake from its own thread would deadlock here.
    QMetaObject::invokeMethod(
        this,
        [this] {
            auto bus = QDBusConnection(m_connectionName);
            bus.unregisterObject(SecretServiceNames::servicePath, QDBusConnection::UnregisterTree);
            bus.interface()->unregisterService(SecretServiceNames::service);
            QDBusConnection::disconnectFromBus(m_connectionName);
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    // A QThread must not be destroyed while it is still running, and m_thread is a member that
    // goes right after this body.
    m_thread.wait();
}

QStringList FakeSecretService::calls() const
{
    // The service's thread appends while the test reads, so a copy is taken under the lock; the
    // other accessors do the same.
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QStringList FakeSecretService::algorithms() const
{
    QMutexLocker lock(&m_mutex);
    return m_algorithms;
}

QList<QByteArray> FakeSecretService::secretsOnTheBus() const
{
    QMutexLocker lock(&m_mutex);
    return m_secretsOnTheBus;
}

QStringList FakeSecretService::collectionsMade() const
{
    QMutexLocker lock(&m_mutex);
    return m_collectionsMade;
}

QMap<QString, FakeSecretService::Item> FakeSecretService::items() const
{
    QMutexLocker lock(&m_mutex);
    return m_items;
}

QString FakeSecretService::introspect(const QString&) const
{
    return {};
}

bool FakeSecretService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    QDBusMessage reply;
    {
        // Held for the log entry and the whole of answer, so the methods that answer calls must
        // not lock m_mutex again: it is not recursive. The scope ends before anything is sent.
        QMutexLocker lock(&m_mutex);
        // Only the last part of the interface name is kept: Delete on org.freedesktop.Secret.Item
        // is logged as "Item.Delete". Calls that end in an error are logged too.
        m_calls << message.interface().section(QLatin1Char('.'), -1) + QLatin1Char('.') + message.member();
        reply = answer(message);
    }
    if (reply.type() != QDBusMessage::InvalidMessage)
        connection.send(reply);
    // The signal follows the reply to Prompt, so the client first learns that its prompt was
    // accepted and then how it ended. With PromptAnswer::never the client gets the reply and no
    // signal.
    if (message.member() == QLatin1String("Prompt") && m_settings.prompt != PromptAnswer::never) {
        auto completed = QDBusMessage::createSignal(message.path(), SecretServiceNames::promptInterface,
                                                    QStringLiteral("Completed"));
        const bool dismissed = m_settings.prompt == PromptAnswer::dismiss;
        QList<QDBusObjectPath> unlocked;
        if (!dismissed) {
            QMutexLocker lock(&m_mutex);
            // Accepting the prompt unlocks every item held at that moment, whichever paths the
            // Unlock call named. Items created later are not in m_unlocked. A dismissed prompt
            // sends true with an empty list.
            for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
                m_unlocked.insert(it.key());
                unlocked << QDBusObjectPath(it.key());
            }
        }
        completed << dismissed << QVariant::fromValue(QDBusVariant(QVariant::fromValue(unlocked)));
        connection.send(completed);
    }
    // True tells Qt that the message was dealt with; on false it would send an error reply of its
    // own.
    return true;
}

// Must be called with m_mutex held, as it and the methods it calls change the shared records.
// Dispatch goes by member name alone; the interface is not checked.
QDBusMessage FakeSecretService::answer(const QDBusMessage& message)
{
    const auto& member = message.member();
    if (member == QLatin1String("OpenSession"))
        return openSession(message);
    if (member == QLatin1String("SearchItems"))
        return searchItems(message);
    if (member == QLatin1String("GetSecrets"))
        return getSecrets(message);
    if (member == QLatin1String("CreateItem"))
        return createItem(message);
    if (member == QLatin1String("CreateCollection")) {
        const auto properties = qdbus_cast<QVariantMap>(message.arguments().at(0));
        // Recorded as label, slash, alias: label "Login" with alias "default" gives
        // "Login/default".
        m_collectionsMade << properties
                                     .value(SecretServiceNames::collectionInterface +
                                            QStringLiteral(".Label"))
                                     .toString() +
                                 QLatin1Char('/') + message.arguments().at(1).toString();
        // From here on createItem accepts items for the default collection, even if the settings
        // began without one.
        m_settings.hasDefaultCollection = true;
        return message.createReply(
            {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/collection/made"))),
             QVariant::fromValue(QDBusObjectPath(SecretServiceNames::noObject))});
    }
    // Nothing is unlocked yet: the empty list and the prompt path tell the client to call Prompt,
    // and only handleMessage's answer to that changes m_unlocked.
    if (member == QLatin1String("Unlock"))
        return message.createReply(
            {QVariant::fromValue(QList<QDBusObjectPath>{}),
             QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/prompt/p1")))});
    if (member == QLatin1String("SetSecret")) {
        const auto secret = qdbus_cast<SecretServiceSecret>(message.arguments().at(0));
        // The bytes are recorded as they arrived, before decryption, so a test can check that no
        // plain secret crossed the bus.
        m_secretsOnTheBus << secret.value;
        m_items[message.path()].secret = plain(secret).value_or(QByteArray());
        return message.createReply();
    }
    if (member == QLatin1String("Delete")) {
        m_items.remove(message.path());
        return message.createReply({QVariant::fromValue(QDBusObjectPath(SecretServiceNames::noObject))});
    }
    if (member == QLatin1String("Prompt") || member == QLatin1String("Dismiss") ||
        member == QLatin1String("Close"))
        return message.createReply();
    return error(message, "org.freedesktop.DBus.Error.UnknownMethod", "no such method here");
}

QDBusMessage FakeSecretService::openSession(const QDBusMessage& message)
{
    const auto algorithm = message.arguments().at(0).toString();
    // Noted before any check, so a refused algorithm shows up as well as the one a client falls
    // back to.
    m_algorithms << algorithm;
    // m_next is shared with createItem, so a session s1 may be followed by an item numbered 2. A
    // refused request uses up a number too.
    const auto path = QStringLiteral("/org/freedesktop/secrets/session/s%1").arg(++m_next);
    const auto input = qvariant_cast<QDBusVariant>(message.arguments().at(1)).variant();
    if (algorithm == QLatin1String("plain")) {
        // A null cipher marks a plain session. The entry must still exist, because plain() tells
        // such a session from an unknown one by it.
        m_sessions.insert(path, nullptr);
        return message.createReply(
            {QVariant::fromValue(QDBusVariant(QString())), QVariant::fromValue(QDBusObjectPath(path))});
    }
    if (algorithm != QLatin1String(SessionCipher::algorithm) || !m_settings.offersEncryption)
        return error(message, "org.freedesktop.DBus.Error.NotSupported", "no such algorithm");
    auto cipher = SessionCipher::create();
    if (!cipher || !cipher->agree(input.toByteArray()))
        return error(message, "org.freedesktop.DBus.Error.InvalidArgs", "no key");
    // The public key is taken before the cipher is moved into the map; the client needs it to
    // derive the same session key.
    const auto key = cipher->publicKey();
    m_sessions.insert(path, std::make_shared<SessionCipher>(std::move(*cipher)));
    return message.createReply(
        {QVariant::fromValue(QDBusVariant(key)), QVariant::fromValue(QDBusObjectPath(path))});
}

QDBusMessage FakeSecretService::searchItems(const QDBusMessage& message)
{
    // A single string stands where the client expects two lists of object paths.
    if (m_settings.malformedSearch)
        return message.createReply(QVariant(QStringLiteral("not paths")));
    const auto wanted = qdbus_cast<SecretServiceAttributes>(message.arguments().at(0));
    QList<QDBusObjectPath> unlocked;
    QList<QDBusObjectPath> locked;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        bool matches = true;
        // An item has to match all wanted attributes and may have others besides; an empty request
        // matches every item.
        for (auto want = wanted.cbegin(); want != wanted.cend(); ++want)
            matches = matches && it->attributes.value(want.key()) == want.value();
        if (matches)
            (m_settings.itemsLocked && !m_unlocked.contains(it.key()) ? locked : unlocked)
                << QDBusObjectPath(it.key());
    }
    return message.createReply({QVariant::fromValue(unlocked), QVariant::fromValue(locked)});
}

QDBusMessage FakeSecretService::getSecrets(const QDBusMessage& message)
{
    const auto items = qdbus_cast<QList<QDBusObjectPath>>(message.arguments().at(0));
    auto session = qvariant_cast<QDBusObjectPath>(message.arguments().at(1));
    // Only the session named in the reply changes. The cipher below is still looked up by the
    // session the client asked with, so the wrong path is the one thing off.
    if (m_settings.secretsOfAnotherSession)
        session = QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/session/other"));
    const auto cipher = m_sessions.value(qvariant_cast<QDBusObjectPath>(message.arguments().at(1)).path());
    SecretServiceSecrets secrets;
    for (const auto& item : items) {
        // Unknown paths are left out of the reply rather than failing the call, so it may hold
        // fewer secrets than were asked for.
        if (!m_items.contains(item.path()))
            continue;
        SecretServiceSecret secret{
            session, {}, m_items[item.path()].secret, QStringLiteral("application/json")};
        if (cipher) {
            const auto sealed = cipher->seal(secret.value);
            secret.parameters = sealed->iv;
            secret.value = sealed->data;
        }
        secrets.insert(item, secret);
    }
    return message.createReply({QVariant::fromValue(secrets)});
}

QDBusMessage FakeSecretService::createItem(const QDBusMessage& message)
{
    if (message.path() != SecretServiceNames::defaultCollection || !m_settings.hasDefaultCollection)
        return error(message, "org.freedesktop.Secret.Error.NoSuchObject", "The collection does not exist");
    const auto properties = qdbus_cast<QVariantMap>(message.arguments().at(0));
    const auto secret = qdbus_cast<SecretServiceSecret>(message.arguments().at(1));
    m_secretsOnTheBus << secret.value;
    Item item{qdbus_cast<SecretServiceAttributes>(
                  properties.value(SecretServiceNames::itemInterface + QStringLiteral(".Attributes"))),
              properties.value(SecretServiceNames::itemInterface + QStringLiteral(".Label")).toString(),
              plain(secret).value_or(QByteArray("undecodable"))};
    QString path;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        // With the replace flag set, an item whose attributes are equal as a whole, not just in
        // part, gives up its path to the new one. If several are equal, the last in path order is
        // replaced. Without the flag a duplicate gets a path of its own.
        if (it->attributes == item.attributes && message.arguments().at(2).toBool())
            path = it.key();
    }
    if (path.isEmpty())
        path = QStringLiteral("/org/freedesktop/secrets/collection/login/%1").arg(++m_next);
    m_items.insert(path, item);
    return message.createReply({QVariant::fromValue(QDBusObjectPath(path)),
                                QVariant::fromValue(QDBusObjectPath(SecretServiceNames::noObject))});
}

std::optional<QByteArray> FakeSecretService::plain(const SecretServiceSecret& secret) const
{
    if (!m_sessions.contains(secret.session.path()))
        return std::nullopt;
    const auto cipher = m_sessions.value(secret.session.path());
    if (!cipher)
        return secret.value;
    return cipher->open(secret.parameters, secret.value);
}

} // namespace tarvelock::test
