/*
 * Passes each keychain operation on to a keychain obtained from a loaded module. The operations go
 * through loaded(), which fetches it once and keeps the pointer; when that fails, they return the
 * failure status it filled in.
 */
#include "platform/linux/ModuleKeychain.h"

#include "platform/linux/PlatformModule.h"
#include "platform/linux/keychain/SecretServiceKeychain.h"

namespace tarvelock {

ModuleKeychain::ModuleKeychain(const char* file)
    : m_file(file)
{
}

Keychain::CopyResult ModuleKeychain::copyMatching(const Query& query)
{
    // Filled in only when loaded() returns null, so it is read only in that case.
    Status failure;
    auto* keychain = loaded(failure);
    return keychain ? keychain->copyMatching(query) : CopyResult{failure, std::nullopt};
}

Keychain::Status ModuleKeychain::update(const Query& query, const QByteArray& data)
{
    Status failure;
    auto* keychain = loaded(failure);
    return keychain ? keychain->update(query, data) : failure;
}

Keychain::Status ModuleKeychain::add(const Query& query, const QByteArray& data)
{
    Status failure;
    auto* keychain = loaded(failure);
    return keychain ? keychain->add(query, data) : failure;
}

Keychain::Status ModuleKeychain::remove(const Query& query)
{
    Status failure;
    auto* keychain = loaded(failure);
    return keychain ? keychain->remove(query) : failure;
}

Keychain* ModuleKeychain::loaded(Status& failure)
{
    if (!m_keychain) {
        QString error;
        const auto entry = reinterpret_cast<Entry>(PlatformModule::entry(m_file, entryName, error));
        if (!entry) {
            // m_keychain stays null here, so the next operation tries the module again.
            failure = {SecretServiceKeychain::notAvailable, error};
            return nullptr;
        }
        m_keychain = entry();
    }
    return m_keychain;
}

} // namespace tarvelock
