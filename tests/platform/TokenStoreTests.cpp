/*
 * Checks how a device record turns into JSON and back, how a keychain error words itself, and how
 * the token store turns save, load and remove into keychain calls. The store tests put a
 * FakeKeychain behind a TokenStore: the fake holds saved entries in items, lists the calls it got
 * through operations(), and answers with a set status or data where a test gives it one. Every
 * store test builds its own fake, so no saved entry carries over from one test to the next.
 */
#include "TarvelockCore/DecodingError.h"
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Store/KeychainError.h"
#include "TarvelockKit/Store/TokenStore.h"
#include "platform/fake/FakeKeychain.h"

#include <gtest/gtest.h>

using namespace tarvelock;

namespace {

const StoredDevice first{QStringLiteral("https://panel.example"), QStringLiteral("dev-1"),
                         QStringLiteral("tok-1")};
const StoredDevice second{QStringLiteral("https://other.example"), QStringLiteral("dev-2"),
                          QStringLiteral("tok-2")};

// Used both as the answer the fake keychain gives and as the expected error, so the tests can see
// code and message come through unchanged.
const Keychain::Status denied{-25293,
                              QStringLiteral("The user name or passphrase you entered is not correct.")};

} // namespace

TEST(StoredDevice, EncodesTheThreeKeysAndDecodesThemBack)
{
    const auto bytes = first.encode();
    // The comparison is by bytes, so the order of the keys and the lack of spaces are fixed here
    // as well as the names.
    EXPECT_EQ(
        bytes,
        QByteArray(R"({"panel_url":"https://panel.example","device_id":"dev-1","device_token":"tok-1"})"));
    EXPECT_EQ(decodeJson<StoredDevice>(bytes), first);
    // Another key order and an unknown key, here "extra", must not stop the decoding.
    EXPECT_EQ(decodeJson<StoredDevice>(
                  QByteArray(R"({"device_token":"t","extra":1,"device_id":"d","panel_url":"p"})")),
              (StoredDevice{QStringLiteral("p"), QStringLiteral("d"), QStringLiteral("t")}));
}

TEST(StoredDevice, RejectsMissingOrNonStringKeys)
{
    struct Case {
        const char* json;
        DecodingError::Kind kind;
    };
    // A key that is absent and a key that holds null are told apart: keyNotFound for the first,
    // valueNotFound for the second. A number in place of a string and an array in place of the
    // object are both typeMismatch.
    const Case cases[] = {
        {R"({"panel_url":"p","device_id":"d"})", DecodingError::Kind::keyNotFound},
        {R"({"panel_url":"p","device_id":"d","device_token":null})", DecodingError::Kind::valueNotFound},
        {R"({"panel_url":"p","device_id":7,"device_token":"t"})", DecodingError::Kind::typeMismatch},
        {R"(["p","d","t"])", DecodingError::Kind::typeMismatch},
        {"not json", DecodingError::Kind::dataCorrupted},
    };
    for (const auto& c : cases) {
        try {
            decodeJson<StoredDevice>(QByteArray(c.json));
            ADD_FAILURE() << c.json << " decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.json;
        }
    }
}

TEST(KeychainError, UsesTheStoresTextElseTheCode)
{
    EXPECT_EQ(KeychainError(-25293, denied.message).localizedDescription(), denied.message);
    // With no text given, the description is built from the code in decimal, sign included.
    EXPECT_EQ(KeychainError(-99999).localizedDescription(), QStringLiteral("Keychain error -99999"));
    EXPECT_EQ(KeychainError(4242).localizedDescription(), QStringLiteral("Keychain error 4242"));
    EXPECT_EQ(KeychainError(-99999).status(), -99999);
    // The cast reads the domain through the base class, as a handler that catches Error would.
    EXPECT_EQ(static_cast<const Error&>(KeychainError(-99999)).domain(), KeychainError::domain);
}

TEST(TokenStore, AppStoreUsesTheServiceAndAccountWithoutGroup)
{
    FakeKeychain keychain;
    auto store = TokenStore::forApp(keychain);
    store.save(first);
    ASSERT_EQ(keychain.items.size(), 1u);
    const auto& query = keychain.items[0].query;
    EXPECT_EQ(query.service, QStringLiteral("world.orvane.tarvelock"));
    EXPECT_EQ(query.account, QStringLiteral("device"));
    EXPECT_FALSE(query.accessGroup.has_value());
    EXPECT_TRUE(query.dataProtection);
}

TEST(TokenStore, LoadSaveAndDeleteRoundTrip)
{
    FakeKeychain keychain;
    auto store = TokenStore::forApp(keychain);
    EXPECT_EQ(store.load(), std::nullopt);

    store.save(first);
    store.save(second);
    ASSERT_EQ(keychain.items.size(), 1u);
    EXPECT_EQ(store.load(), second);
    // The first "copy" is the load from the empty keychain. Saving the first device tries
    // "update", finds no item and goes on to "add"; saving the second is done after "update"
    // alone. The last "copy" is the load just above.
    EXPECT_EQ(keychain.operations(), (QStringList{"copy", "update", "add", "update", "copy"}));

    store.remove();
    // Removing an entry that is already gone counts as success.
    EXPECT_NO_THROW(store.remove());
    EXPECT_EQ(store.load(), std::nullopt);
}

TEST(TokenStore, AccessGroupIsPartOfTheQueryOnlyWhenGiven)
{
    FakeKeychain keychain;
    TokenStore grouped(keychain, QStringLiteral("svc"), QStringLiteral("TEAM.group"), false);
    grouped.save(first);
    EXPECT_EQ(keychain.items[0].query.accessGroup, QStringLiteral("TEAM.group"));
    EXPECT_FALSE(keychain.items[0].query.dataProtection);
    // The app's store asks for another service and no group, so it must not find the grouped
    // entry.
    EXPECT_EQ(TokenStore::forApp(keychain).load(), std::nullopt);
}

TEST(TokenStore, LoadFailures)
{
    FakeKeychain keychain;
    auto store = TokenStore::forApp(keychain);

    keychain.copyStatus = denied;
    try {
        store.load();
        ADD_FAILURE() << "load succeeded";
    } catch (const KeychainError& error) {
        EXPECT_EQ(error.status(), denied.code);
        EXPECT_EQ(error.localizedDescription(), denied.message);
    }

    // Success without data is a failure with status 0.
    keychain.copyStatus = Keychain::Status{};
    try {
        store.load();
        ADD_FAILURE() << "load succeeded";
    } catch (const KeychainError& error) {
        EXPECT_EQ(error.status(), 0);
    }

    // The copy status is still the success set above, so these bytes reach the decoder, and its
    // DecodingError comes out as it is, not wrapped in a KeychainError.
    keychain.copyData = QByteArray("not json");
    EXPECT_THROW(store.load(), DecodingError);
    keychain.copyData = QByteArray(R"({"panel_url":"p","device_id":"d"})");
    EXPECT_THROW(store.load(), DecodingError);
}

TEST(TokenStore, SaveFailures)
{
    struct Case {
        const char* name;
        std::optional<Keychain::Status> update;
        std::optional<Keychain::Status> add;
        std::int32_t expected;
        QStringList operations;
    };
    const Keychain::Status notFound{Keychain::itemNotFound, {}};
    const Keychain::Status bare{-67000, {}};
    // Only the not-found answer leads on to an add; the refusal with -25293 ends the save at the
    // update. In the second case the error carries the add's own -67000, not the not-found status
    // that came before it.
    const Case cases[] = {
        {"update fails: no add is tried", denied, std::nullopt, denied.code, {"update"}},
        {"add after not found fails", notFound, bare, bare.code, {"update", "add"}},
    };
    for (const auto& c : cases) {
        // A new fake for each case keeps the recorded operations to that case's calls.
        FakeKeychain keychain;
        keychain.updateStatus = c.update;
        keychain.addStatus = c.add;
        auto store = TokenStore::forApp(keychain);
        try {
            store.save(first);
            ADD_FAILURE() << c.name << ": save succeeded";
        } catch (const KeychainError& error) {
            EXPECT_EQ(error.status(), c.expected) << c.name;
        }
        EXPECT_EQ(keychain.operations(), c.operations) << c.name;
        EXPECT_TRUE(keychain.items.empty()) << c.name;
    }
}

TEST(TokenStore, DeleteFailureIsReported)
{
    FakeKeychain keychain;
    // The status has no message, so the description below must fall back to the code.
    keychain.removeStatus = Keychain::Status{-25308, {}};
    auto store = TokenStore::forApp(keychain);
    try {
        store.remove();
        ADD_FAILURE() << "delete succeeded";
    } catch (const KeychainError& error) {
        EXPECT_EQ(error.localizedDescription(), QStringLiteral("Keychain error -25308"));
    }
}
