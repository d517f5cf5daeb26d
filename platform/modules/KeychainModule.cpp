#include "platform/linux/ModuleKeychain.h"
#include "platform/linux/keychain/SecretServiceKeychain.h"

#include <type_traits>

// The keychain module's entry, which the client looks up at its first keychain operation.
extern "C" __attribute__((visibility("default"))) tarvelock::Keychain* tarvelock_keychain()
{
    static tarvelock::SecretServiceKeychain keychain;
    return &keychain;
}

static_assert(std::is_same_v<decltype(&tarvelock_keychain), tarvelock::ModuleKeychain::Entry>);
