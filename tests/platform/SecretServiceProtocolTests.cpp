/*
 * Runs the keychain against a fake Secret Service whose settings decide whether it encrypts, has a
 * default collection, locks its items or answers wrongly. Each case starts the fake first, waits
 * for nothing else once it is ready, makes its keychain calls, and then compares the returned
 * status and data with the expected ones, in places also with what the fake recorded. Every case
 * has a fake and a keychain of its own, so recorded calls and items never mix between cases.
 */
#include "tests/platform/FakeSecretService.h"

#include "platform/linux/keychain/SecretServiceKeychain.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace tarvelock;
using namespace tarvelock::test;

namespace {

const Keychain::Query query{QStringLiteral("world.orvane.tarvelock"), QStringLiteral("device"), std::nullopt,
                            true};
// Readable text, so that a copy sent without encryption can be recognised by how it begins.
const QByteArray record(R"({"panel_url":"p","device_id":"d","device_token":"t"})");

class SecretServiceProtocol : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The bus hands over signals, such as a prompt's answer, once the loop has turned.
        (void)QDBusConnection::sessionBus();
        // The connection has to exist before the loop turns, hence the call above whose result is
        // dropped.
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(SecretServiceProtocol, SecretsCrossTheBusInPlainTextOnlyWhereTheServiceCannotEncrypt)
{
    for (const bool encrypting : {true, false}) {
        FakeSecretService::Settings settings;
        settings.offersEncryption = encrypting;
        FakeSecretService service(settings);
        ASSERT_TRUE(service.ready());
        SecretServiceKeychain keychain;
        ASSERT_TRUE(keychain.add(query, record).ok()) << encrypting;
        ASSERT_TRUE(keychain.update(query, record + " ").ok()) << encrypting;
        EXPECT_EQ(keychain.copyMatching(query).data, record + " ") << encrypting;

        // With encryption, add, update and copy each open one session and the cipher is accepted
        // at once, which gives three equal entries. Without it, the first operation asks for the
        // cipher, is refused and asks again for plain.
        const auto expected =
            encrypting ? QStringList(3, QString::fromLatin1(SessionCipher::algorithm))
                       : QStringList{QString::fromLatin1(SessionCipher::algorithm), QStringLiteral("plain")};
        const auto algorithms = service.algorithms();
        // Without encryption only the first two entries are compared, so the test leaves open how
        // later operations negotiate.
        EXPECT_EQ(encrypting ? algorithms : algorithms.mid(0, 2), expected)
            << algorithms.join(' ').toStdString();
        // The updated value is the record plus a space, so this one prefix check covers both the
        // first and the replaced secret.
        for (const auto& onTheBus : service.secretsOnTheBus())
            EXPECT_EQ(onTheBus.startsWith(record), !encrypting) << encrypting;
        // One item after add and update: the update replaced the secret in place and kept the
        // label and the schema.
        ASSERT_EQ(service.items().size(), 1) << encrypting;
        const auto item = service.items().first();
        EXPECT_EQ(item.secret, record + " ");
        EXPECT_EQ(item.label, QStringLiteral("Tarvelock device"));
        EXPECT_EQ(item.attributes.value(QStringLiteral("xdg:schema")),
                  QStringLiteral("world.orvane.tarvelock.Device"));
        // Each of the three operations closed the session it opened (the close is not waited for).
        EXPECT_TRUE(waitUntil([&] { return service.calls().count(QStringLiteral("Session.Close")) == 3; }))
            << service.calls().join(' ').toStdString();
    }
}

TEST_F(SecretServiceProtocol, AServiceWithoutADefaultCollectionGetsOneForTheFirstItem)
{
    FakeSecretService::Settings settings;
    settings.hasDefaultCollection = false;
    FakeSecretService service(settings);
    ASSERT_TRUE(service.ready());
    SecretServiceKeychain keychain;
    ASSERT_TRUE(keychain.add(query, record).ok());
    // Comparing the whole list shows that exactly one collection was made.
    EXPECT_EQ(service.collectionsMade(), QStringList{QStringLiteral("Default keyring/default")});
    EXPECT_EQ(keychain.copyMatching(query).data, record);
}

TEST_F(SecretServiceProtocol, LockedItemsAreReadOnlyOnceThePromptUnlocksThem)
{
    using Answer = FakeSecretService::PromptAnswer;
    struct Case {
        const char* name;
        Answer answer;
        std::int32_t code;
        const char* message;
    };
    // Each answer to the prompt has its own outcome. A dismissed prompt means the store stays
    // locked, while one that is never answered is reported as a store that did not answer in time.
    const Case cases[] = {
        {"unlocked", Answer::unlock, Keychain::success, ""},
        {"dismissed", Answer::dismiss, SecretServiceKeychain::interactionNotAllowed,
         "The secret store is locked."},
        {"never answered", Answer::never, SecretServiceKeychain::notAvailable,
         "The secret store did not answer within 300 ms."},
    };
    for (const auto& c : cases) {
        FakeSecretService::Settings settings;
        settings.itemsLocked = true;
        settings.prompt = c.answer;
        FakeSecretService service(settings);
        ASSERT_TRUE(service.ready());
        // The short limit keeps the unanswered case quick. It also appears in that case's expected
        // message, so the two must change together.
        SecretServiceKeychain keychain(std::chrono::milliseconds(300));
        // The add succeeds whatever the prompt's answer is; only reading the locked item back
        // depends on it.
        ASSERT_TRUE(keychain.add(query, record).ok()) << c.name;
        const auto copied = keychain.copyMatching(query);
        EXPECT_EQ(copied.status.code, c.code) << c.name;
        EXPECT_EQ(copied.status.message, QString::fromLatin1(c.message)) << c.name;
        EXPECT_EQ(copied.data, c.code == Keychain::success ? std::optional(record) : std::nullopt) << c.name;
        // A prompt left open is not left to the user after the keychain gave up on it.
        const auto dismissed = [&] { return service.calls().contains(QStringLiteral("Prompt.Dismiss")); };
        // The dismissal may arrive after copyMatching has returned, so the unanswered case waits
        // for it. The other two expect no dismissal by the keychain and look once, since waiting
        // there would only use up the time limit.
        EXPECT_EQ(c.answer == Answer::never ? waitUntil(dismissed) : dismissed(), c.answer == Answer::never)
            << c.name;
    }
}

TEST_F(SecretServiceProtocol, AMalformedAnswerIsAFailure)
{
    struct Case {
        const char* name;
        bool malformedSearch;
        bool secretsOfAnotherSession;
        std::int32_t code;
    };
    // The two faults strike at different stages: a search reply of the wrong type is an internal
    // failure, while a secret that names a foreign session arrives but cannot be decoded.
    const Case cases[] = {
        {"search answered with a string", true, false, SecretServiceKeychain::internalFailure},
        {"a secret of another session", false, true, SecretServiceKeychain::decodeFailed},
    };
    for (const auto& c : cases) {
        FakeSecretService::Settings settings;
        settings.malformedSearch = c.malformedSearch;
        settings.secretsOfAnotherSession = c.secretsOfAnotherSession;
        FakeSecretService service(settings);
        ASSERT_TRUE(service.ready());
        SecretServiceKeychain keychain;
        ASSERT_TRUE(keychain.add(query, record).ok()) << c.name;
        const auto copied = keychain.copyMatching(query);
        EXPECT_EQ(copied.status.code, c.code) << c.name;
        // A failure must carry no data, so a caller cannot mistake a partial answer for a record.
        EXPECT_EQ(copied.data, std::nullopt) << c.name;
    }
}
