/*
 * Loads, saves and deletes one secret record through the Keychain. The three operations share the
 * query built in the constructor, so they address the same item, and fail() turns refused statuses
 * into exceptions.
 */
#include "TarvelockKit/Store/TokenStore.h"

#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Store/KeychainError.h"

namespace tarvelock {

namespace {

[[noreturn]] void fail(const Keychain::Status& status)
{
    throw KeychainError(status.code, status.message);
}

} // namespace

// The keychain is held by pointer and must outlive the store.
TokenStore::TokenStore(Keychain& keychain, QString service, std::optional<QString> accessGroup,
                       bool dataProtection, QString account)
    : m_keychain(&keychain)
    , m_query{std::move(service), std::move(account), std::move(accessGroup), dataProtection}
{
}

TokenStore TokenStore::forApp(Keychain& keychain)
{
    return TokenStore(keychain, appService, std::nullopt, true);
}

std::optional<StoredDevice> TokenStore::load() const
{
    const auto result = m_keychain->copyMatching(m_query);
    if (result.status.code == Keychain::itemNotFound)
        return std::nullopt;
    if (!result.status.ok())
        fail(result.status);
    // Success without data throws as well, so an empty result means just that no item was found.
    if (!result.data)
        throw KeychainError(Keychain::success);
    return decodeJson<StoredDevice>(*result.data);
}

void TokenStore::save(const StoredDevice& record)
{
    const QByteArray data = record.encode();
    // Update comes first so that an existing item is replaced; only itemNotFound leads on to add,
    // and other failures throw.
    const auto updated = m_keychain->update(m_query, data);
    if (updated.ok())
        return;
    if (updated.code != Keychain::itemNotFound)
        fail(updated);
    const auto added = m_keychain->add(m_query, data);
    if (!added.ok())
        fail(added);
}

void TokenStore::remove()
{
    const auto removed = m_keychain->remove(m_query);
    if (removed.ok() || removed.code == Keychain::itemNotFound)
        return;
    fail(removed);
}

} // namespace tarvelock
