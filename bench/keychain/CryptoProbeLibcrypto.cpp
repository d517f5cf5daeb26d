/*
 * Does the session work with OpenSSL's BIGNUM and EVP calls, keying AES-128-CBC with the first 16
 * bytes of the shared value and returning 0 when the first decrypted byte is 1 again.
 */
#include "CryptoProbe.h"

#include <openssl/bn.h>
#include <openssl/evp.h>

// EVP pads by default, so the 48 bytes of data become 64: 48 from the update and 16 from the final
// call, which is why `secret` holds 64. The shared value is padded to 128 bytes, so leading zeros
// keep their place in the key.
CRYPTO_PROBE_ENTRY
{
    unsigned char exponentBytes[128];
    if (!probe::random(exponentBytes, sizeof exponentBytes))
        return 1;
    BN_CTX* context = BN_CTX_new();
    BIGNUM* p = BN_bin2bn(probe::prime, probe::primeSize, nullptr);
    BIGNUM* x = BN_bin2bn(exponentBytes, sizeof exponentBytes, nullptr);
    BIGNUM* g = BN_new();
    BN_set_word(g, 2);
    BIGNUM* y = BN_new();
    BIGNUM* s = BN_new();
    BN_mod_exp(y, g, x, p, context);
    BN_mod_exp(s, y, x, p, context);
    unsigned char shared[128];
    BN_bn2binpad(s, shared, sizeof shared);
    BN_free(p), BN_free(x), BN_free(g), BN_free(y), BN_free(s);
    BN_CTX_free(context);

    unsigned char iv[16] = {}, data[48] = {1, 2, 3}, secret[64], back[64];
    int length = 0, final = 0;
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(cipher, EVP_aes_128_cbc(), nullptr, shared, iv);
    EVP_EncryptUpdate(cipher, secret, &length, data, sizeof data);
    EVP_EncryptFinal_ex(cipher, secret + length, &final);
    const int sealed = length + final;
    EVP_DecryptInit_ex(cipher, EVP_aes_128_cbc(), nullptr, shared, iv);
    EVP_DecryptUpdate(cipher, back, &length, secret, sealed);
    EVP_DecryptFinal_ex(cipher, back + length, &final);
    EVP_CIPHER_CTX_free(cipher);
    return back[0] == 1 ? 0 : 1;
}
