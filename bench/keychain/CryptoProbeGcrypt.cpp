/*
 * Does the session work with libgcrypt: two modular powers with one random 128-byte exponent, then
 * AES-128-CBC keyed with the first 16 bytes of the shared value. The 48 bytes are decrypted in
 * place, and the result is 0 when the first byte is 1 again.
 */
#include "CryptoProbe.h"

#include <gcrypt.h>

CRYPTO_PROBE_ENTRY
{
    if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
        // The version check has to precede other setup, as it initialises the library. The block
        // is skipped when something else in the process has already finished initialisation.
        gcry_check_version(nullptr);
        // Secure memory must be settled before initialisation is declared finished.
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    }
    unsigned char exponentBytes[128];
    if (!probe::random(exponentBytes, sizeof exponentBytes))
        return 1;
    gcry_mpi_t p = nullptr, x = nullptr;
    gcry_mpi_scan(&p, GCRYMPI_FMT_USG, probe::prime, probe::primeSize, nullptr);
    gcry_mpi_scan(&x, GCRYMPI_FMT_USG, exponentBytes, sizeof exponentBytes, nullptr);
    gcry_mpi_t g = gcry_mpi_set_ui(nullptr, 2);
    gcry_mpi_t y = gcry_mpi_new(1024), s = gcry_mpi_new(1024);
    gcry_mpi_powm(y, g, x, p);
    gcry_mpi_powm(s, y, x, p);
    unsigned char shared[128];
    size_t written = 0;
    gcry_mpi_print(GCRYMPI_FMT_USG, shared, sizeof shared, &written, s);
    gcry_mpi_release(p), gcry_mpi_release(x), gcry_mpi_release(g), gcry_mpi_release(y), gcry_mpi_release(s);

    unsigned char iv[16] = {}, data[48] = {1, 2, 3}, back[48];
    gcry_cipher_hd_t cipher = nullptr;
    if (gcry_cipher_open(&cipher, GCRY_CIPHER_AES128, GCRY_CIPHER_MODE_CBC, 0))
        return 1;
    gcry_cipher_setkey(cipher, shared, 16);
    gcry_cipher_setiv(cipher, iv, 16);
    gcry_cipher_encrypt(cipher, back, sizeof back, data, sizeof data);
    gcry_cipher_setiv(cipher, iv, 16);
    gcry_cipher_decrypt(cipher, back, sizeof back, nullptr, 0);
    gcry_cipher_close(cipher);
    return back[0] == 1 ? 0 : 1;
}
