#pragma once

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tarvelock {

// The encryption of a Secret Service session that uses the algorithm
// "dh-ietf1024-sha256-aes128-cbc-pkcs7": a Diffie-Hellman agreement in the 1024-bit Second
// Oakley Group, the shared number (zero-padded to the prime's 128 bytes) digested with
// HKDF-SHA256 (no salt, no info) into an AES-128 key, and each secret encrypted with AES-128-CBC
// and PKCS#7 padding under an initialisation vector of its own. Its arithmetic and ciphers are
// libgcrypt's. The exponent, the shared number and the key are wiped when they are done with.
class SessionCipher {
public:
    static constexpr const char* algorithm = "dh-ietf1024-sha256-aes128-cbc-pkcs7";
    static constexpr int blockSize = 16;

    struct Sealed {
        QByteArray iv;
        QByteArray data;
    };

    // A key pair with a random exponent; null when the library or the random source fails.
    static std::optional<SessionCipher> create();
    // A key pair with the given exponent (big-endian), which must lie in [2, p - 2].
    static std::optional<SessionCipher> withExponent(const QByteArray& exponent);

    SessionCipher(SessionCipher&& other) noexcept;
    SessionCipher& operator=(SessionCipher&& other) noexcept;
    SessionCipher(const SessionCipher&) = delete;
    SessionCipher& operator=(const SessionCipher&) = delete;
    ~SessionCipher();

    // This side's public number, big-endian without leading zeros.
    QByteArray publicKey() const { return m_publicKey; }

    // Derives the session key from the peer's public number (big-endian, of any length); false
    // when that number is not one a peer can have (outside [2, p - 2]).
    bool agree(const QByteArray& peerPublicKey);

    // After agree(): the secret encrypted under a fresh initialisation vector, or null when the
    // library fails.
    std::optional<Sealed> seal(const QByteArray& plain) const;
    // After agree(): the secret, or null when the vector, the length or the padding is wrong.
    std::optional<QByteArray> open(const QByteArray& iv, const QByteArray& data) const;

private:
    SessionCipher() = default;
    static std::optional<SessionCipher> fromExponent(const std::uint8_t* exponent, std::size_t size);

    std::array<std::uint8_t, 128> m_exponent{};
    QByteArray m_publicKey;
    std::array<std::uint8_t, 16> m_key{};
    bool m_agreed = false;
};

} // namespace tarvelock
