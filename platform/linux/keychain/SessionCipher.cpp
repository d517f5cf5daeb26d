/*
 * Agrees on a key with a peer by Diffie-Hellman over the second Oakley group and encrypts secrets
 * under it with AES-128 in CBC mode. create() draws a private exponent and computes the public key
 * to send; agree() combines that exponent with the peer's public key and derives the AES key.
 * Until agree() has succeeded, seal() and open() give null, which m_agreed records. The exponent
 * and the key are wiped when the object goes or is moved from.
 */
#include "platform/linux/keychain/SessionCipher.h"

#include "platform/linux/keychain/SecondOakleyGroup.h"
#include "platform/linux/keychain/WipedBuffer.h"

#include <gcrypt.h>
#include <sys/random.h>

#include <cstring>
#include <memory>

namespace tarvelock {

namespace {

constexpr std::size_t primeSize = SecondOakleyGroup::primeSize;
constexpr const std::uint8_t* prime = SecondOakleyGroup::prime;

// libgcrypt asks whoever uses it first to initialise it; the process may have done so already.
bool libraryReady()
{
    // The initialiser of a local static runs once even when several threads arrive together, and
    // its result is kept, a failure included.
    static const bool ready = [] {
        if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P))
            return true;
        // The version check is also what sets the library up, so it has to come before
        // initialisation is declared finished.
        if (!gcry_check_version(GCRYPT_VERSION))
            return false;
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    return ready;
}

struct MpiRelease {
    // The library wipes a number's limbs as it frees them.
    void operator()(gcry_mpi_t number) const { gcry_mpi_release(number); }
};
using Mpi = std::unique_ptr<std::remove_pointer_t<gcry_mpi_t>, MpiRelease>;

Mpi scan(const void* bytes, std::size_t size)
{
    gcry_mpi_t number = nullptr;
    if (gcry_mpi_scan(&number, GCRYMPI_FMT_USG, bytes, size, nullptr) != 0)
        return nullptr;
    return Mpi(number);
}

// Whether 2 <= number <= p - 2, the range of an exponent and of a peer's public number.
bool inRange(gcry_mpi_t number, gcry_mpi_t p)
{
    // For p = 23 the range is 2 to 21. The numbers 0, 1 and p - 1 are kept out because the powers
    // of each take at most two values, which would make the shared secret predictable.
    Mpi upper(gcry_mpi_new(0));
    gcry_mpi_sub_ui(upper.get(), p, 2);
    return gcry_mpi_cmp_ui(number, 2) >= 0 && gcry_mpi_cmp(number, upper.get()) <= 0;
}

// The number as exactly `size` big-endian bytes, zero-padded in front; false when it is longer.
bool printPadded(gcry_mpi_t number, std::uint8_t* out, std::size_t size)
{
    std::size_t written = 0;
    if (gcry_mpi_print(GCRYMPI_FMT_USG, out, size, &written, number) != 0 || written > size)
        return false;
    // The number was written at the front and is moved to the end. With a size of 128 and 126
    // bytes written, it moves up by 2 and bytes 0 and 1 become zero. Source and target overlap,
    // hence memmove.
    std::memmove(out + (size - written), out, written);
    std::memset(out, 0, size - written);
    return true;
}

bool hmacSha256(const std::uint8_t* key, std::size_t keySize, const std::uint8_t* data, std::size_t dataSize,
                std::uint8_t (&out)[32])
{
    gcry_mac_hd_t mac = nullptr;
    if (gcry_mac_open(&mac, GCRY_MAC_HMAC_SHA256, 0, nullptr) != 0)
        return false;
    std::size_t length = sizeof out;
    // The steps are chained into one result instead of returning early, so that the handle is
    // closed on failure too.
    const bool ok = gcry_mac_setkey(mac, key, keySize) == 0 && gcry_mac_write(mac, data, dataSize) == 0 &&
                    gcry_mac_read(mac, out, &length) == 0 && length == sizeof out;
    gcry_mac_close(mac);
    return ok;
}

struct CipherClose {
    void operator()(gcry_cipher_hd_t cipher) const { gcry_cipher_close(cipher); }
};
using Cipher = std::unique_ptr<std::remove_pointer_t<gcry_cipher_hd_t>, CipherClose>;

Cipher aes(const std::array<std::uint8_t, 16>& key, const QByteArray& iv)
{
    gcry_cipher_hd_t cipher = nullptr;
    if (gcry_cipher_open(&cipher, GCRY_CIPHER_AES128, GCRY_CIPHER_MODE_CBC, 0) != 0)
        return nullptr;
    // Owned from here on, so that the handle is closed when the key or the IV is refused.
    Cipher owned(cipher);
    if (gcry_cipher_setkey(cipher, key.data(), key.size()) != 0 ||
        gcry_cipher_setiv(cipher, iv.constData(), std::size_t(iv.size())) != 0)
        return nullptr;
    return owned;
}

} // namespace

std::optional<SessionCipher> SessionCipher::create()
{
    WipedBuffer exponent(primeSize);
    // A random number of the prime's size lies outside [2, p - 2] with a chance of about 2^-64.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // getrandom() may fail or give fewer bytes than asked. Either is a failure here, as the
        // exponent would be only partly random.
        if (getrandom(exponent.data(), exponent.size(), 0) != ssize_t(exponent.size()))
            return std::nullopt;
        if (auto cipher = fromExponent(exponent.data(), exponent.size()))
            return cipher;
    }
    return std::nullopt;
}

// Uses the caller's exponent instead of a random one, under the same checks of size and range.
std::optional<SessionCipher> SessionCipher::withExponent(const QByteArray& exponent)
{
    return fromExponent(reinterpret_cast<const std::uint8_t*>(exponent.constData()),
                        std::size_t(exponent.size()));
}

std::optional<SessionCipher> SessionCipher::fromExponent(const std::uint8_t* exponent, std::size_t size)
{
    if (!libraryReady() || size > primeSize)
        return std::nullopt;
    const auto p = scan(prime, primeSize);
    const auto x = scan(exponent, size);
    if (!p || !x || !inRange(x.get(), p.get()))
        return std::nullopt;
    Mpi y(gcry_mpi_new(0));
    Mpi generator(gcry_mpi_set_ui(nullptr, SecondOakleyGroup::generator));
    gcry_mpi_powm(y.get(), generator.get(), x.get(), p.get());
    unsigned char* bytes = nullptr;
    std::size_t length = 0;
    // The library allocates the buffer, so gcry_free() must release it. The public key goes out
    // without leading zeros, whereas the exponent is stored below at the prime's full size.
    if (gcry_mpi_aprint(GCRYMPI_FMT_USG, &bytes, &length, y.get()) != 0)
        return std::nullopt;
    SessionCipher cipher;
    cipher.m_publicKey = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(length));
    gcry_free(bytes);
    if (!printPadded(x.get(), cipher.m_exponent.data(), primeSize))
        return std::nullopt;
    return cipher;
}

SessionCipher::SessionCipher(SessionCipher&& other) noexcept
    : m_exponent(other.m_exponent)
    , m_publicKey(std::move(other.m_publicKey))
    , m_key(other.m_key)
    , m_agreed(other.m_agreed)
{
    // The initialisers above copied the exponent and the key, so the source is wiped to leave a
    // single copy of each.
    WipedBuffer::wipe(other.m_exponent.data(), other.m_exponent.size());
    WipedBuffer::wipe(other.m_key.data(), other.m_key.size());
    other.m_agreed = false;
}

SessionCipher& SessionCipher::operator=(SessionCipher&& other) noexcept
{
    // Without this test, assigning an object to itself would wipe its own key.
    if (this != &other) {
        m_exponent = other.m_exponent;
        m_publicKey = std::move(other.m_publicKey);
        m_key = other.m_key;
        m_agreed = other.m_agreed;
        WipedBuffer::wipe(other.m_exponent.data(), other.m_exponent.size());
        WipedBuffer::wipe(other.m_key.data(), other.m_key.size());
        other.m_agreed = false;
    }
    return *this;
}

SessionCipher::~SessionCipher()
{
    WipedBuffer::wipe(m_exponent.data(), m_exponent.size());
    WipedBuffer::wipe(m_key.data(), m_key.size());
}

bool SessionCipher::agree(const QByteArray& peerPublicKey)
{
    // Cleared first, so that a failed second agreement leaves the cipher unusable rather than
    // working with the earlier key.
    m_agreed = false;
    if (!libraryReady())
        return false;
    const auto p = scan(prime, primeSize);
    const auto peer = scan(peerPublicKey.constData(), std::size_t(peerPublicKey.size()));
    const auto x = scan(m_exponent.data(), m_exponent.size());
    if (!p || !peer || !x || !inRange(peer.get(), p.get()))
        return false;
    Mpi shared(gcry_mpi_new(0));
    gcry_mpi_powm(shared.get(), peer.get(), x.get(), p.get());

    // HKDF (RFC 5869) with SHA-256: no salt stands for a salt of 32 zero bytes, and the 16
    // bytes wanted are the first of the first expanded block, HMAC(PRK, info || 0x01).
    WipedBuffer secret(primeSize);
    std::uint8_t salt[32] = {};
    std::uint8_t pseudorandom[32];
    std::uint8_t block[32];
    const std::uint8_t counter = 1;
    // The shared number is padded to the prime's size before it is hashed, as the peer does too.
    // If its top byte were zero, hashing 127 bytes on one side and 128 on the other would give
    // different keys. The info is empty, so the expansion hashes the counter byte alone.
    const bool ok = printPadded(shared.get(), secret.data(), primeSize) &&
                    hmacSha256(salt, sizeof salt, secret.data(), secret.size(), pseudorandom) &&
                    hmacSha256(pseudorandom, sizeof pseudorandom, &counter, 1, block);
    if (ok)
        std::memcpy(m_key.data(), block, m_key.size());
    // Wiped whether or not the derivation succeeded.
    WipedBuffer::wipe(pseudorandom, sizeof pseudorandom);
    WipedBuffer::wipe(block, sizeof block);
    m_agreed = ok;
    return ok;
}

std::optional<SessionCipher::Sealed> SessionCipher::seal(const QByteArray& plain) const
{
    if (!m_agreed)
        return std::nullopt;
    Sealed sealed;
    sealed.iv.resize(blockSize);
    if (getrandom(sealed.iv.data(), blockSize, 0) != blockSize)
        return std::nullopt;
    // PKCS#7 padding adds 1 to 16 bytes, each holding their number. A secret of 20 bytes gets
    // twelve bytes of value 12 and grows to 32; one of 16 bytes gets a whole further block, so
    // that open() can tell padding from data whatever the length.
    const auto padding = blockSize - plain.size() % blockSize;
    WipedBuffer padded(std::size_t(plain.size() + padding));
    std::memcpy(padded.data(), plain.constData(), std::size_t(plain.size()));
    std::memset(padded.data() + plain.size(), int(padding), std::size_t(padding));
    const auto cipher = aes(m_key, sealed.iv);
    sealed.data.resize(qsizetype(padded.size()));
    if (!cipher || gcry_cipher_encrypt(cipher.get(), sealed.data.data(), padded.size(), padded.data(),
                                       padded.size()) != 0)
        return std::nullopt;
    return sealed;
}

std::optional<QByteArray> SessionCipher::open(const QByteArray& iv, const QByteArray& data) const
{
    // CBC decrypts whole blocks only. Refusing empty data also ensures that the last byte read
    // below exists.
    if (!m_agreed || iv.size() != blockSize || data.isEmpty() || data.size() % blockSize != 0)
        return std::nullopt;
    const auto cipher = aes(m_key, iv);
    WipedBuffer plain(std::size_t(data.size()));
    if (!cipher || gcry_cipher_decrypt(cipher.get(), plain.data(), plain.size(), data.constData(),
                                       std::size_t(data.size())) != 0)
        return std::nullopt;
    const std::size_t padding = plain.data()[plain.size() - 1];
    // At least one block was decrypted, so a padding of no more than a block keeps the subtraction
    // below from wrapping. For 32 bytes that end in twelve bytes of value 12, the first 20 are
    // returned; a single block of sixteen 16s gives an empty secret, which is not null.
    if (padding == 0 || padding > std::size_t(blockSize))
        return std::nullopt;
    for (std::size_t i = plain.size() - padding; i < plain.size(); ++i) {
        if (plain.data()[i] != padding)
            return std::nullopt;
    }
    return QByteArray(reinterpret_cast<const char*>(plain.data()), qsizetype(plain.size() - padding));
}

} // namespace tarvelock
