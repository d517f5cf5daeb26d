/*
 * Runs the token store and its keychain against a live Secret Service, then checks the result a
 * second way with direct libsecret calls that bypass both. The fixture removes the app's item
 * before and after each test, because the tests share one keyring. Some helpers act as an earlier
 * client that writes and reads the same item, and another restarts the keyring through a script to
 * show what outlives the service. The lock test leaves the keyring locked until its own restart,
 * so the steps in it must keep their order.
 */
#include "TarvelockCore/DecodingError.h"
#include "TarvelockKit/Store/KeychainError.h"
#include "TarvelockKit/Store/TokenStore.h"
#include "platform/linux/keychain/SecretServiceKeychain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>

#include <functional>
#include <optional>

#include <libsecret/secret.h>

#include <gtest/gtest.h>

using namespace tarvelock;

namespace {

// The two records differ in every field, so a stale or half replaced record cannot compare equal
// to the expected one.
const StoredDevice first{QStringLiteral("https://panel.example"), QStringLiteral("dev-1"),
                         QStringLiteral("tok-1")};
const StoredDevice second{QStringLiteral("https://other.example"), QStringLiteral("dev-2"),
                          QStringLiteral("tok-2")};

// Copies of an item's values in Qt types, which stay valid after the libsecret objects they came
// from are released.
struct StoredItem {
    QString path;
    QString label;
    QHash<QString, QString> attributes;
    QByteArray secret;
};

// Every item of the keyring with the given service, read around the code under test.
std::vector<StoredItem> itemsOf(const QString& service)
{
    GError* error = nullptr;
    SecretService* secrets =
        secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    EXPECT_EQ(error, nullptr);
    GHashTable* query = g_hash_table_new(g_str_hash, g_str_equal);
    // The table has no free functions and only borrows its strings, so this buffer must live until
    // the search is over. A temporary inside the insert call would leave a dangling value.
    const auto serviceUtf8 = service.toUtf8();
    g_hash_table_insert(query, const_cast<char*>("service"), const_cast<char*>(serviceUtf8.constData()));
    // Without SECRET_SEARCH_ALL the search would give one match at most, and the tests that count
    // items could not notice a duplicate. The secrets have to be loaded here for
    // secret_item_get_secret below to return them.
    const auto flags =
        SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);
    // The null schema makes the search match on the service attribute alone, so items stored under
    // another schema are counted too.
    GList* found = secret_service_search_sync(secrets, nullptr, query, flags, nullptr, &error);
    EXPECT_EQ(error, nullptr);
    std::vector<StoredItem> items;
    for (GList* node = found; node; node = node->next) {
        auto* item = SECRET_ITEM(node->data);
        StoredItem stored;
        stored.path = QString::fromUtf8(g_dbus_proxy_get_object_path(G_DBUS_PROXY(item)));
        // libsecret hands out a newly allocated string here, which the caller frees.
        gchar* label = secret_item_get_label(item);
        stored.label = QString::fromUtf8(label);
        g_free(label);
        GHashTable* attributes = secret_item_get_attributes(item);
        GHashTableIter iter;
        gpointer key, value;
        g_hash_table_iter_init(&iter, attributes);
        while (g_hash_table_iter_next(&iter, &key, &value))
            stored.attributes.insert(QString::fromUtf8(static_cast<char*>(key)),
                                     QString::fromUtf8(static_cast<char*>(value)));
        g_hash_table_unref(attributes);
        // Null means that no secret was loaded for the item; stored.secret then stays empty.
        if (SecretValue* secret = secret_item_get_secret(item)) {
            gsize length = 0;
            const gchar* bytes = secret_value_get(secret, &length);
            // The bytes belong to the secret value, so they are copied with their length before
            // the value is released.
            stored.secret = QByteArray(bytes, qsizetype(length));
            secret_value_unref(secret);
        }
        items.push_back(stored);
    }
    // The search gives the caller both the list and a reference to each item, so both are
    // released.
    g_list_free_full(found, g_object_unref);
    g_hash_table_unref(query);
    g_object_unref(secrets);
    return items;
}

// The item as the client's releases before this one kept it, through libsecret: its schema, its
// default collection and its label.
const SecretSchema* releaseSchema()
{
    // Static, because callers keep only the pointer. With SECRET_SCHEMA_NONE libsecret also stores
    // and matches the schema's name, as the attribute xdg:schema. The entry with the null name
    // ends the list.
    static const SecretSchema schema = {"world.orvane.tarvelock.Device",
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"access_group", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        }};
    return &schema;
}

// The attributes of the app's item, whose strings outlive the table.
GHashTable* releaseAttributes()
{
    // access_group is left out although the schema names it: a schema lists the attributes an item
    // may have, not those it must have.
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(attributes, const_cast<char*>("service"),
                        const_cast<char*>("world.orvane.tarvelock"));
    g_hash_table_insert(attributes, const_cast<char*>("account"), const_cast<char*>("device"));
    return attributes;
}

// Stores data as the earlier client did. libsecret updates an item in the collection whose
// attributes match instead of adding another, which the item counts in the tests rely on. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void releaseStore(const QByteArray& data)
{
    GError* error = nullptr;
    SecretService* secrets =
        secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    ASSERT_NE(secrets, nullptr);
    GHashTable* attributes = releaseAttributes();
    SecretValue* value = secret_value_new(data.constData(), data.size(), "application/json");
    EXPECT_TRUE(secret_service_store_sync(secrets, releaseSchema(), attributes, SECRET_COLLECTION_DEFAULT,
                                          "Tarvelock device", value, nullptr, &error))
        << (error ? error->message : "");
    secret_value_unref(value);
    g_hash_table_unref(attributes);
    g_object_unref(secrets);
}

// Reads the item as the earlier client did. An absent item gives a null value and no error, so the
// error is checked separately and absence comes back as nullopt.
std::optional<QByteArray> releaseLookup()
{
    GError* error = nullptr;
    SecretService* secrets =
        secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    EXPECT_NE(secrets, nullptr);
    GHashTable* attributes = releaseAttributes();
    SecretValue* value = secret_service_lookup_sync(secrets, releaseSchema(), attributes, nullptr, &error);
    EXPECT_EQ(error, nullptr);
    std::optional<QByteArray> data;
    if (value) {
        gsize length = 0;
        const gchar* bytes = secret_value_get(value, &length);
        data = QByteArray(bytes, qsizetype(length));
        secret_value_unref(value);
    }
    g_hash_table_unref(attributes);
    g_object_unref(secrets);
    return data;
}

// Gives each test a store for the app's item on a keychain of its own. The keychain is declared
// before the store because members are initialised in that order and the store is made from it.
class KeyringTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The bus hands over signals, such as a prompt's answer, once the loop has turned.
        QCoreApplication::processEvents();
        // An aborted run may have left an item behind, so the removal in TearDown is not enough.
        // This relies on removing an absent item being no error.
        store.remove();
    }
    void TearDown() override { store.remove(); }

    SecretServiceKeychain keychain;
    TokenStore store = TokenStore::forApp(keychain);
};

} // namespace

TEST_F(KeyringTest, LoadWithoutItemGivesNone)
{
    EXPECT_EQ(store.load(), std::nullopt);
}

TEST_F(KeyringTest, SaveTwiceLeavesOneItemWithTheSecondRecord)
{
    store.save(first);
    EXPECT_EQ(store.load(), first);
    store.save(second);
    EXPECT_EQ(store.load(), second);

    // load() would also pass with two items if it happened to pick the newer one, so the count and
    // the bytes are taken from the keyring itself.
    const auto items = itemsOf(TokenStore::appService);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].secret, second.encode());
    EXPECT_EQ(items[0].label, QStringLiteral("Tarvelock device"));
    // The login collection keeps items beyond the session; the session collection would not.
    EXPECT_TRUE(items[0].path.startsWith(QStringLiteral("/org/freedesktop/secrets/collection/login/")))
        << items[0].path.toStdString();
}

TEST_F(KeyringTest, ItemCarriesNoAccessGroupAttributeWithoutGroup)
{
    store.save(first);
    const auto items = itemsOf(TokenStore::appService);
    ASSERT_EQ(items.size(), 1u);
    const auto keys = QSet<QString>(items[0].attributes.keyBegin(), items[0].attributes.keyEnd());
    // Comparing the whole set of names also catches an access_group stored with an empty value.
    EXPECT_EQ(keys, (QSet<QString>{"service", "account", "xdg:schema"}));
    EXPECT_EQ(items[0].attributes.value("service"), QStringLiteral("world.orvane.tarvelock"));
    EXPECT_EQ(items[0].attributes.value("account"), QStringLiteral("device"));
}

// Updating the client moves no item: what the release before it stored is read, replaced and
// deleted by this one, and what this one stores the earlier one reads.
TEST_F(KeyringTest, TheEarlierReleasesItemIsThisOnesAndTheOtherWayRound)
{
    releaseStore(first.encode());
    EXPECT_EQ(store.load(), first);
    store.save(second);
    // This lookup matches the schema name as well as the two attributes, so it finds the item only
    // if save() wrote all three as the earlier client did.
    EXPECT_EQ(releaseLookup(), second.encode());
    EXPECT_EQ(itemsOf(TokenStore::appService).size(), 1u);
    store.remove();
    EXPECT_EQ(releaseLookup(), std::nullopt);

    // Now the other way round: this client stores first and the earlier one replaces the item.
    store.save(first);
    EXPECT_EQ(releaseLookup(), first.encode());
    releaseStore(second.encode());
    EXPECT_EQ(store.load(), second);
    EXPECT_EQ(itemsOf(TokenStore::appService).size(), 1u);
}

TEST_F(KeyringTest, AccessGroupNarrowsTheQuery)
{
    TokenStore grouped(keychain, TokenStore::appService, QStringLiteral("TEAM.world.orvane.tarvelock"), true);
    store.save(first);
    // The item saved without a group has no access_group attribute, so a query that asks for one
    // must not match it.
    EXPECT_EQ(grouped.load(), std::nullopt);
    grouped.save(second);
    EXPECT_EQ(grouped.load(), second);

    const auto items = itemsOf(TokenStore::appService);
    // Two items show that the grouped save added its own instead of replacing the one without a
    // group.
    ASSERT_EQ(items.size(), 2u);
    int withGroup = 0;
    for (const auto& item : items)
        withGroup += item.attributes.value("access_group") == QStringLiteral("TEAM.world.orvane.tarvelock");
    EXPECT_EQ(withGroup, 1);
    // The fixture removes only through the store without a group, so this test clears its second
    // item itself.
    grouped.remove();
}

TEST_F(KeyringTest, DeleteTwiceSucceeds)
{
    store.save(first);
    store.remove();
    // Removing what is already gone counts as success, so callers need not look first.
    EXPECT_NO_THROW(store.remove());
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_TRUE(itemsOf(TokenStore::appService).empty());
}

TEST_F(KeyringTest, DataThatIsNotARecordIsADecodingError)
{
    // The same service and account as the app's store, so that load() finds bytes which were put
    // there without going through save().
    const Keychain::Query query{TokenStore::appService, TokenStore::deviceAccount, std::nullopt, true};
    // The first value is not JSON at all; the second is valid JSON but lacks the device token.
    for (const QByteArray& data :
         {QByteArray("not json"), QByteArray(R"({"panel_url":"p","device_id":"d"})")}) {
        ASSERT_TRUE(keychain.add(query, data).ok());
        EXPECT_THROW(store.load(), DecodingError) << data.toStdString();
        // Each round has to start without an item. This also shows that a record which cannot be
        // decoded can still be removed.
        store.remove();
    }
}

// Runs the script that restarts the keyring and waits for it. Failing to start or taking longer
// than 30 seconds fails the first check; a nonzero exit code fails the second and prints the
// script's error output.
void restartKeyring()
{
    QProcess restart;
    restart.start(QStringLiteral(TARVELOCK_TEST_SUPPORT_DIR "/restart-keyring"), {});
    ASSERT_TRUE(restart.waitForFinished(30000));
    ASSERT_EQ(restart.exitCode(), 0) << restart.readAllStandardError().toStdString();
}

TEST_F(KeyringTest, RecordSurvivesARestartOfTheStore)
{
    store.save(first);
    restartKeyring();

    // This store and its keychain were already used before the restart, so they must cope with a
    // service that has been replaced beneath them.
    EXPECT_EQ(store.load(), first);
    // A new keychain rules out that the record came from something the first one kept in memory.
    SecretServiceKeychain fresh;
    EXPECT_EQ(TokenStore::forApp(fresh).load(), first);
}

// Nothing can answer the unlock prompt here, so the login collection stays locked; the restart
// afterwards unlocks it again with its password.
TEST_F(KeyringTest, ALockedStoreFailsInsteadOfLookingEmpty)
{
    store.save(first);
    GError* error = nullptr;
    // No session is asked for, since locking a collection transfers no secret.
    SecretService* secrets =
        secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_NONE, nullptr, &error);
    ASSERT_NE(secrets, nullptr);
    SecretCollection* login = secret_collection_for_alias_sync(secrets, SECRET_COLLECTION_DEFAULT,
                                                               SECRET_COLLECTION_NONE, nullptr, &error);
    ASSERT_NE(login, nullptr);
    // The list does not take over the reference to the collection, so the list and the collection
    // are released separately below.
    GList* objects = g_list_append(nullptr, login);
    // The call returns how many objects it locked. Anything but 1 would leave the collection open
    // and the checks below without meaning.
    ASSERT_EQ(secret_service_lock_sync(secrets, objects, nullptr, nullptr, &error), 1);
    g_list_free(objects);
    g_object_unref(login);
    g_object_unref(secrets);

    // remove() is tried as well as load(): if it passed over a locked item, the caller would
    // believe the record was gone.
    for (const auto& call :
         std::vector<std::function<void()>>{[&] { store.load(); }, [&] { store.remove(); }}) {
        // Caught by hand instead of with EXPECT_THROW, because the status inside the exception is
        // checked too.
        try {
            call();
            ADD_FAILURE() << "the call succeeded on a locked store";
        } catch (const KeychainError& failure) {
            EXPECT_EQ(failure.status(), SecretServiceKeychain::interactionNotAllowed);
        }
    }
    // An account that has no item yet, so the add below is refused because of the lock and not
    // because of a duplicate. The keychain reports this as a status, where the store throws.
    const Keychain::Query other{TokenStore::appService, QStringLiteral("other"), std::nullopt, true};
    EXPECT_EQ(keychain.add(other, "x").code, SecretServiceKeychain::interactionNotAllowed);
    restartKeyring();
    EXPECT_EQ(store.load(), first);
    // The refused add must not have left an item that appears once the collection is unlocked.
    EXPECT_EQ(keychain.copyMatching(other).status.code, Keychain::itemNotFound);
}
