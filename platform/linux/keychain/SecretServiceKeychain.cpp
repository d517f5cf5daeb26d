/*
 * Runs the keychain's operations as blocking exchanges with the Secret Service over the session
 * bus. Each operation builds its own SecretServiceCalls, so one time bound covers all its calls
 * and prompts together. Reading, updating and removing begin with search(), which finds the items
 * and has them unlocked; adding goes straight to the default collection, and makes or unlocks that
 * collection when the service says it must. Where a secret is carried, a SecretSession is opened
 * on the same calls object and has to go before it, since closing the session sends through it.
 */
#include "platform/linux/keychain/SecretServiceKeychain.h"

#include "platform/linux/keychain/SecretServiceCalls.h"
#include "platform/linux/keychain/SecretServiceTypes.h"
#include "platform/linux/keychain/SecretSession.h"

#include <QCoreApplication>
#include <QDBusVariant>

#include <optional>

namespace tarvelock {

namespace {

const QString schemaName = QStringLiteral("world.orvane.tarvelock.Device");
const QString itemLabel = QStringLiteral("Tarvelock device");
const QString contentType = QStringLiteral("application/json");
// The label of a default collection made for the first item where the service has none.
const QString defaultCollectionLabel = QStringLiteral("Default keyring");

// The attributes of a query's items, with the schema's name, which other Secret Service clients
// also match on.
SecretServiceAttributes attributesOf(const Keychain::Query& query)
{
    SecretServiceAttributes attributes{{QStringLiteral("service"), query.service},
                                       {QStringLiteral("account"), query.account},
                                       {QStringLiteral("xdg:schema"), schemaName}};
    // Left out rather than sent empty when the query has no group, so an item is then created
    // without the attribute.
    if (query.accessGroup)
        attributes.insert(QStringLiteral("access_group"), *query.accessGroup);
    return attributes;
}

Keychain::Status lockedStatus()
{
    return {SecretServiceKeychain::interactionNotAllowed,
            QCoreApplication::translate("tarvelock::SecretServiceKeychain", "The secret store is locked.")};
}

QList<QDBusObjectPath> pathsOf(const QVariant& value)
{
    return qdbus_cast<QList<QDBusObjectPath>>(value);
}

struct Found {
    Keychain::Status status;
    QList<QDBusObjectPath> items;
};

// The items matching the query in every collection, unlocked where the store lets them be. An
// item that stays locked is a failure rather than an absence: otherwise a locked store would
// read as holding no record, and a delete of a record it still holds would pass for done.
Found search(SecretServiceCalls& calls, const Keychain::Query& query)
{
    // The signature promises two lists of paths, the unlocked items and then the locked ones, so
    // at(0) and at(1) below exist once the answer is ok.
    const auto answer = calls.call(SecretServiceNames::servicePath, SecretServiceNames::serviceInterface,
                                   QStringLiteral("SearchItems"), {QVariant::fromValue(attributesOf(query))},
                                   QStringLiteral("aoao"));
    if (!answer.ok())
        return {answer.status, {}};
    Found found{{}, pathsOf(answer.reply.arguments().at(0))};
    // The locked items join the result at once, behind the unlocked ones. From here on `locked`
    // holds only what is still to be unlocked, and the result is handed out only when that list is
    // empty.
    auto locked = pathsOf(answer.reply.arguments().at(1));
    found.items += locked;
    if (locked.isEmpty())
        return found;

    // A failed unlock leaves the items locked, which is the answer then, unless the time is up.
    const auto unlock =
        calls.call(SecretServiceNames::servicePath, SecretServiceNames::serviceInterface,
                   QStringLiteral("Unlock"), {QVariant::fromValue(locked)}, QStringLiteral("aoo"));
    if (unlock.ok()) {
        // Unlock answers with the items it could unlock without asking and a prompt for the
        // others. Of three locked items, one may be named here and two in the prompt's result,
        // which together empty the list.
        for (const auto& path : pathsOf(unlock.reply.arguments().at(0)))
            locked.removeAll(path);
        const auto prompted = calls.prompt(qvariant_cast<QDBusObjectPath>(unlock.reply.arguments().at(1)));
        // A prompt that failed with time left is not reported as such: its items are still in
        // `locked` and give the locked status below.
        if (!prompted.ok() && calls.expired())
            return {prompted.status, {}};
        if (prompted.ok() && !prompted.dismissed) {
            for (const auto& path : pathsOf(prompted.result))
                locked.removeAll(path);
        }
    } else if (calls.expired()) {
        return {unlock.status, {}};
    }
    if (!locked.isEmpty())
        return {lockedStatus(), {}};
    return found;
}

// The status of an object's deletion or creation that the user had to confirm.
Keychain::Status confirmed(SecretServiceCalls& calls, const QVariant& prompt)
{
    // A prompt path of "/" means that there is nothing to confirm and gives success at once. A
    // dismissed prompt must be a failure, or a deletion the user refused would pass for done.
    const auto prompted = calls.prompt(qvariant_cast<QDBusObjectPath>(prompt));
    if (!prompted.ok())
        return prompted.status;
    if (prompted.dismissed)
        return {SecretServiceKeychain::interactionNotAllowed, {}};
    return {};
}

// An argument list holds variants, so the structure is wrapped in one; QtDBus can marshal it only
// when its type has been registered.
QVariant secretArgument(const SecretServiceSecret& secret)
{
    return QVariant::fromValue(secret);
}

} // namespace

SecretServiceKeychain::SecretServiceKeychain(std::chrono::milliseconds bound)
    : m_bus(QDBusConnection::sessionBus())
    , m_bound(bound)
{
}

Keychain::CopyResult SecretServiceKeychain::copyMatching(const Query& query)
{
    SecretServiceCalls calls(m_bus, m_bound);
    const auto found = search(calls, query);
    if (!found.status.ok())
        return {found.status, std::nullopt};
    // Tested before a session is opened, so that an absent record costs no key agreement, and so
    // that front() below has an item to give.
    if (found.items.isEmpty())
        return {{itemNotFound, {}}, std::nullopt};
    auto opened = SecretSession::open(calls);
    if (!opened.status.ok())
        return {opened.status, std::nullopt};
    // Only one of the matches is read. As search() puts the unlocked items first, one that had to
    // be unlocked is read only when no other matched.
    const auto& item = found.items.front();
    // The service encrypts the secret for the session named here, and decode() accepts it for that
    // session only.
    const auto answer = calls.call(
        SecretServiceNames::servicePath, SecretServiceNames::serviceInterface, QStringLiteral("GetSecrets"),
        {QVariant::fromValue(QList<QDBusObjectPath>{item}), QVariant::fromValue(opened.session->path())},
        QStringLiteral("a{o(oayays)}"));
    if (!answer.ok())
        return {answer.status, std::nullopt};
    const auto secrets = qdbus_cast<SecretServiceSecrets>(answer.reply.arguments().at(0));
    const auto secret = secrets.constFind(item);
    // An item whose secret the store does not give has no data, as a status of success says.
    if (secret == secrets.constEnd())
        return {{success, {}}, std::nullopt};
    // Null when the secret names another session or does not decrypt to well-formed data. The item
    // exists in that case, so the status must not be itemNotFound.
    auto data = opened.session->decode(*secret);
    if (!data)
        return {{decodeFailed, {}}, std::nullopt};
    return {{success, {}}, std::move(data)};
}

Keychain::Status SecretServiceKeychain::update(const Query& query, const QByteArray& data)
{
    SecretServiceCalls calls(m_bus, m_bound);
    const auto found = search(calls, query);
    if (!found.status.ok())
        return found.status;
    if (found.items.isEmpty())
        return {itemNotFound, {}};
    const auto opened = SecretSession::open(calls);
    if (!opened.status.ok())
        return opened.status;
    // Every match gets the new data, so that a later read finds it whichever item comes first. The
    // first failure ends the loop without undoing anything: if the second of three items fails,
    // the first holds the new data and the third still the old.
    for (const auto& item : found.items) {
        // Encoded anew for each item, since an encrypted message needs an IV of its own.
        auto secret = opened.session->encode(data, contentType);
        if (!secret)
            return {internalFailure, {}};
        auto answer = calls.call(item.path(), SecretServiceNames::itemInterface, QStringLiteral("SetSecret"),
                                 {secretArgument(*secret)}, QString());
        if (!answer.ok())
            return answer.status;
    }
    return {};
}

Keychain::Status SecretServiceKeychain::add(const Query& query, const QByteArray& data)
{
    SecretServiceCalls calls(m_bus, m_bound);
    // Opened once, outside the loop, and used for each attempt at creating the item.
    const auto opened = SecretSession::open(calls);
    if (!opened.status.ok())
        return opened.status;
    const QVariantMap properties{
        {SecretServiceNames::itemInterface + QStringLiteral(".Label"), itemLabel},
        {SecretServiceNames::itemInterface + QStringLiteral(".Attributes"),
         QVariant::fromValue(attributesOf(query))},
    };
    // Each remedy is tried at most once, which bounds the loop at three rounds. With no default
    // collection, and a locked one after it is made, the first CreateItem leads to
    // CreateCollection, the second to Unlock, and the answer to the third is final.
    bool madeCollection = false;
    bool unlockedCollection = false;
    for (;;) {
        auto secret = opened.session->encode(data, contentType);
        if (!secret)
            return {internalFailure, {}};
        // An item with the same attributes in the collection is replaced rather than doubled.
        auto created = calls.call(SecretServiceNames::defaultCollection,
                                  SecretServiceNames::collectionInterface, QStringLiteral("CreateItem"),
                                  {properties, secretArgument(*secret), true}, QStringLiteral("oo"));
        // The second path is the prompt's; the item counts as added only when the user has not
        // dismissed it.
        if (created.ok())
            return confirmed(calls, created.reply.arguments().at(1));
        const auto error = SecretServiceCalls::errorName(created);
        // Three error names are taken for a missing collection: the service's own and the two with
        // which the bus binding reports an object that is not there. Once the time is up no remedy
        // is started, and the error of CreateItem is returned.
        if (!madeCollection && !calls.expired() &&
            (error == QLatin1String("org.freedesktop.Secret.Error.NoSuchObject") ||
             error == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod") ||
             error == QLatin1String("org.freedesktop.DBus.Error.UnknownObject"))) {
            // No default collection: one is made, as the user's first keyring.
            madeCollection = true;
            const QVariantMap collection{
                {SecretServiceNames::collectionInterface + QStringLiteral(".Label"), defaultCollectionLabel}};
            // The alias "default" is what makes the new collection reachable under the path that
            // CreateItem is called on.
            const auto made =
                calls.call(SecretServiceNames::servicePath, SecretServiceNames::serviceInterface,
                           QStringLiteral("CreateCollection"), {collection, QStringLiteral("default")},
                           QStringLiteral("oo"));
            if (!made.ok())
                return made.status;
            // A dismissed prompt is not singled out: the next round calls CreateItem again, and
            // since madeCollection is set, a collection still missing ends the loop with that
            // call's error.
            const auto prompted = calls.prompt(qvariant_cast<QDBusObjectPath>(made.reply.arguments().at(1)));
            if (!prompted.ok())
                return prompted.status;
            continue;
        }
        if (!unlockedCollection && !calls.expired() &&
            error == QLatin1String("org.freedesktop.Secret.Error.IsLocked")) {
            unlockedCollection = true;
            const auto unlock = calls.call(SecretServiceNames::servicePath,
                                           SecretServiceNames::serviceInterface, QStringLiteral("Unlock"),
                                           {QVariant::fromValue(QList<QDBusObjectPath>{
                                               QDBusObjectPath(SecretServiceNames::defaultCollection)})},
                                           QStringLiteral("aoo"));
            if (!unlock.ok())
                return unlock.status;
            // As above, a dismissal shows in the next round, where a second IsLocked is returned
            // to the caller.
            const auto prompted =
                calls.prompt(qvariant_cast<QDBusObjectPath>(unlock.reply.arguments().at(1)));
            if (!prompted.ok())
                return prompted.status;
            continue;
        }
        return created.status;
    }
}

Keychain::Status SecretServiceKeychain::remove(const Query& query)
{
    SecretServiceCalls calls(m_bus, m_bound);
    const auto found = search(calls, query);
    if (!found.status.ok())
        return found.status;
    if (found.items.isEmpty())
        return {itemNotFound, {}};
    // Deletes all the matches, as one left behind would still be found by the next search. Each
    // deletion may show its own prompt, and all of them share the operation's bound. Items deleted
    // before a failure stay deleted.
    for (const auto& item : found.items) {
        const auto deleted = calls.call(item.path(), SecretServiceNames::itemInterface,
                                        QStringLiteral("Delete"), {}, QStringLiteral("o"));
        if (!deleted.ok())
            return deleted.status;
        if (const auto status = confirmed(calls, deleted.reply.arguments().at(0)); !status.ok())
            return status;
    }
    return {};
}

} // namespace tarvelock
