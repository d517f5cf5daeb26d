#pragma once

#include "TarvelockKit/Store/StoredDevice.h"
#include "platform/Keychain.h"

#include <optional>

namespace tarvelock {

// Keeps the StoredDevice as one generic-password item of the secret store, as its JSON. Every
// call is synchronous; a store failure is a KeychainError, a record that does not decode is the
// decoder's error.
class TokenStore {
public:
    static inline const QString appService = QStringLiteral("world.orvane.tarvelock");
    static inline const QString deviceAccount = QStringLiteral("device");

    TokenStore(Keychain& keychain, QString service, std::optional<QString> accessGroup, bool dataProtection,
               QString account = deviceAccount);

    // The store the application uses: its own service, the default group, bound to this device.
    static TokenStore forApp(Keychain& keychain);

    const QString& service() const { return m_query.service; }
    const std::optional<QString>& accessGroup() const { return m_query.accessGroup; }
    bool dataProtection() const { return m_query.dataProtection; }
    const QString& account() const { return m_query.account; }

    std::optional<StoredDevice> load() const;
    void save(const StoredDevice& record);
    // Deleting a record that is not there succeeds.
    void remove();

private:
    Keychain* m_keychain;
    Keychain::Query m_query;
};

} // namespace tarvelock
