/*
 * Checks that loading, saving and removing a token fail with a KeychainError of the right status
 * and message when the Secret Service is absent or silent. Both tests go through TokenStore on top
 * of SecretServiceKeychain and share the helpers below. The first needs a session bus on which
 * nobody owns the service name; the second claims that name itself, on a private connection, and
 * leaves the calls unanswered.
 */
#include "TarvelockKit/Store/KeychainError.h"
#include "TarvelockKit/Store/TokenStore.h"
#include "platform/linux/keychain/SecretServiceKeychain.h"

#include <gio/gio.h>

#include <gtest/gtest.h>

#include <functional>

using namespace tarvelock;

namespace {

const StoredDevice record{QStringLiteral("https://panel.example"), QStringLiteral("dev-1"),
                          QStringLiteral("tok-1")};

// Only the start of the message is compared, so a caller can leave out a tail that varies. An
// exception of another type is not caught here and fails the test through GoogleTest.
void expectKeychainError(const std::function<void()>& call, std::int32_t status, const QString& messageStart)
{
    try {
        call();
        ADD_FAILURE() << "the call succeeded";
    } catch (const KeychainError& error) {
        EXPECT_EQ(error.status(), status);
        EXPECT_TRUE(error.localizedDescription().startsWith(messageStart))
            << error.localizedDescription().toStdString();
    }
}

void expectEveryOperationFails(TokenStore& store, std::int32_t status, const QString& messageStart)
{
    expectKeychainError([&] { store.load(); }, status, messageStart);
    expectKeychainError([&] { store.save(record); }, status, messageStart);
    expectKeychainError([&] { store.remove(); }, status, messageStart);
}

} // namespace

// This bus has no Secret Service and nothing that could start one.
TEST(NoSecretService, EveryOperationFailsWithAClearMessage)
{
    SecretServiceKeychain keychain;
    auto store = TokenStore::forApp(keychain);
    expectEveryOperationFails(store, SecretServiceKeychain::notAvailable,
                              QStringLiteral("No secret store is available: "));
}

// A Secret Service that owns its name but never answers. Its calls are queued on a context that
// nothing runs, so they stay unanswered for as long as the test lasts.
TEST(NoSecretService, AStoreThatNeverAnswersFailsAfterTheBound)
{
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    ASSERT_NE(address, nullptr);
    GMainContext* silent = g_main_context_new();
    // GDBus delivers calls on the context that is the thread's default when the subtree is
    // registered, so the push has to come before the registration.
    g_main_context_push_thread_default(silent);
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address,
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    ASSERT_NE(connection, nullptr);
    // The handler neither replies nor returns an error. Even if a call were dispatched, the client
    // would get no answer from it.
    static const GDBusInterfaceVTable ignoreAll = {[](GDBusConnection*, const gchar*, const gchar*,
                                                      const gchar*, const gchar*, GVariant*,
                                                      GDBusMethodInvocation*, gpointer) {},
                                                   nullptr,
                                                   nullptr,
                                                   {}};
    // A subtree takes the calls to every object path; they are dispatched on the silent context.
    static const GDBusSubtreeVTable subtree = {
        [](GDBusConnection*, const gchar*, const gchar*, gpointer) -> gchar** { return g_new0(gchar*, 1); },
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, gpointer) -> GDBusInterfaceInfo** {
            return g_new0(GDBusInterfaceInfo*, 1);
        },
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, gpointer*,
           gpointer) -> const GDBusInterfaceVTable* { return &ignoreAll; },
        {}};
    const guint registration = g_dbus_connection_register_subtree(
        connection, "/org/freedesktop/secrets", &subtree, G_DBUS_SUBTREE_FLAGS_DISPATCH_TO_UNENUMERATED_NODES,
        nullptr, nullptr, &error);
    ASSERT_NE(registration, 0u) << (error ? error->message : "");
    GVariant* owned = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.secrets", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
        -1, nullptr, &error);
    ASSERT_NE(owned, nullptr) << (error ? error->message : "");
    guint32 reply = 0;
    g_variant_get(owned, "(u)", &reply);
    g_variant_unref(owned);
    // Without this check, another owner of the name would answer the calls and the test would
    // measure the wrong service.
    ASSERT_EQ(reply, 1u) << "org.freedesktop.secrets already has an owner on this bus";
    // The silent context is taken off before the keychain is created, so that the client side does
    // not pick up a context that nobody runs.
    g_main_context_pop_thread_default(silent);

    // The short bound keeps the test quick, and its value has to match the number in the expected
    // message.
    SecretServiceKeychain keychain(std::chrono::milliseconds(300));
    auto store = TokenStore::forApp(keychain);
    expectEveryOperationFails(store, SecretServiceKeychain::notAvailable,
                              QStringLiteral("The secret store did not answer within 300 ms."));

    // The subtree goes while its connection is still open, and the test's own reference to the
    // context is dropped after the connection's.
    g_dbus_connection_unregister_subtree(connection, registration);
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
    g_main_context_unref(silent);
    g_free(address);
}
