#pragma once

#include "platform/linux/keychain/SecondOakleyGroup.h"

#include <sys/random.h>

#include <cstddef>

// The work of one session, done by each probe with its own library: the public key 2^x mod p,
// the shared secret y^x mod p, and one secret of 48 bytes through AES-128-CBC both ways.
#define CRYPTO_PROBE_ENTRY extern "C" __attribute__((visibility("default"))) int crypto_probe_run()

namespace probe {

inline constexpr const unsigned char* prime = tarvelock::SecondOakleyGroup::prime;
inline constexpr std::size_t primeSize = tarvelock::SecondOakleyGroup::primeSize;

inline bool random(unsigned char* out, std::size_t size)
{
    return getrandom(out, size, 0) == static_cast<ssize_t>(size);
}

} // namespace probe
