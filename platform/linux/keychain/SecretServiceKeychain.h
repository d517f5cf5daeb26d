#pragma once

#include "platform/Keychain.h"

#include <QDBusConnection>

#include <chrono>

namespace tarvelock {

// The keychain on the freedesktop Secret Service (GNOME Keyring, KWallet, KeePassXC), through
// blocking calls on the session bus. Items carry the attributes "service", "account" and, only
// when given, "access_group", with "xdg:schema" naming the client's schema, and are created in
// the default (login) collection, which outlives the session and is readable once the user has
// logged in. Secrets cross the bus encrypted where the service can do so.
//
// Each call is bounded: a store that is missing, locked behind a prompt or not answering gives a
// failure status after at most `bound`, since the calls are made on the main thread.
class SecretServiceKeychain final : public Keychain {
public:
    static constexpr std::chrono::milliseconds defaultBound{5000};

    static constexpr std::int32_t notAvailable = -25291;
    static constexpr std::int32_t interactionNotAllowed = -25308;
    static constexpr std::int32_t duplicateItem = -25299;
    static constexpr std::int32_t decodeFailed = -26275;
    static constexpr std::int32_t internalFailure = -26276;

    explicit SecretServiceKeychain(std::chrono::milliseconds bound = defaultBound);

    CopyResult copyMatching(const Query& query) override;
    Status update(const Query& query, const QByteArray& data) override;
    Status add(const Query& query, const QByteArray& data) override;
    Status remove(const Query& query) override;

private:
    QDBusConnection m_bus;
    std::chrono::milliseconds m_bound;
};

} // namespace tarvelock
