#pragma once

#include "platform/Keychain.h"

namespace tarvelock {

// The keychain of the client's keychain module (the Secret Service through libsecret), loaded
// on the first operation, so that libsecret, GIO and GObject are mapped after the tray icon is
// up rather than before the first line of the client runs.
class ModuleKeychain final : public Keychain {
public:
    static constexpr const char* moduleFile = "tarvelock-keychain.so";
    static constexpr const char* entryName = "tarvelock_keychain";
    using Entry = Keychain* (*)();

    explicit ModuleKeychain(const char* file = moduleFile);

    // Every operation answers notAvailable, with a message naming the module, when the module
    // cannot be loaded.
    CopyResult copyMatching(const Query& query) override;
    Status update(const Query& query, const QByteArray& data) override;
    Status add(const Query& query, const QByteArray& data) override;
    Status remove(const Query& query) override;

private:
    // The module's keychain, or null with `failure` set.
    Keychain* loaded(Status& failure);

    const char* m_file;
    Keychain* m_keychain = nullptr;
};

} // namespace tarvelock
