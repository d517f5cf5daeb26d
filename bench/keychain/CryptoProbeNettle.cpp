/*
 * Does the session work with GMP for the modular powers and Nettle for AES-128-CBC, returning 0
 * when the first decrypted byte is 1 again.
 */
#include "CryptoProbe.h"

#include <gmp.h>
#include <nettle/aes.h>
#include <nettle/cbc.h>

// The CBC calls overwrite `chain` as they go, so the IV is copied in afresh before decrypting.
// Nettle adds no padding: the 48 bytes are exactly three blocks, and `secret` needs no extra room.
CRYPTO_PROBE_ENTRY
{
    unsigned char exponentBytes[128];
    if (!probe::random(exponentBytes, sizeof exponentBytes))
        return 1;
    mpz_t p, x, g, y, s;
    mpz_inits(p, x, g, y, s, nullptr);
    mpz_import(p, probe::primeSize, 1, 1, 1, 0, probe::prime);
    mpz_import(x, sizeof exponentBytes, 1, 1, 1, 0, exponentBytes);
    mpz_set_ui(g, 2);
    mpz_powm_sec(y, g, x, p);
    mpz_powm_sec(s, y, x, p);
    unsigned char shared[128] = {};
    size_t written = 0;
    mpz_export(shared, &written, 1, 1, 1, 0, s);
    mpz_clears(p, x, g, y, s, nullptr);

    unsigned char iv[16] = {}, data[48] = {1, 2, 3}, secret[48], back[48];
    aes128_ctx encrypt, decrypt;
    aes128_set_encrypt_key(&encrypt, shared);
    aes128_invert_key(&decrypt, &encrypt);
    unsigned char chain[16];
    __builtin_memcpy(chain, iv, 16);
    cbc_encrypt(&encrypt, reinterpret_cast<nettle_cipher_func*>(aes128_encrypt), 16, chain, sizeof data,
                secret, data);
    __builtin_memcpy(chain, iv, 16);
    cbc_decrypt(&decrypt, reinterpret_cast<nettle_cipher_func*>(aes128_decrypt), 16, chain, sizeof secret,
                back, secret);
    return back[0] == 1 ? 0 : 1;
}
