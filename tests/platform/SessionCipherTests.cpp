/*
 * Checks the session cipher against a second build of the service's side, made from Qt's HMAC and
 * libgcrypt's AES. A fixed exponent and a chosen peer key give a shared number the test can write
 * down, so it can derive the key itself and look inside what was sealed, or seal blocks with
 * faulty padding. Other tests let two created sessions agree with each other. In each, agree() has
 * to succeed before seal() or open() can be used.
 */
#include "platform/linux/keychain/SessionCipher.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <gcrypt.h>

#include <gtest/gtest.h>

using namespace tarvelock;

namespace {

const QByteArray prime = QByteArray::fromHex(
    "FFFFFFFFFFFFFFFFC90FDAA22168C234C4C6628B80DC1CD129024E088A67CC74020BBEA63B139B22514A08798E3404DD"
    "EF9519B3CD3A431B302B0A6DF25F14374FE1356D6D51C245E485B576625E7EC6F44C42E9A637ED6B0BFF5CB6F406B7ED"
    "EE386BFB5A899FA5AE9F24117C4B1FE649286651ECE65381FFFFFFFFFFFFFFFF");

// 2^500, big-endian: with the exponent 2 the shared number is 2^1000, which fills 126 of the
// prime's 128 bytes, so the peer's key digests it with two zero bytes in front.
QByteArray twoToThe500()
{
    // The byte 0x10 is 2^4 and the 62 zero bytes after it multiply it by 2^496.
    return QByteArray(1, '\x10') + QByteArray(62, '\0');
}

QByteArray paddedSharedNumber()
{
    // 2 + 1 + 125 bytes make the full 128, and the 1 in front of 125 zero bytes is 2^1000.
    return QByteArray(2, '\0') + QByteArray(1, '\x01') + QByteArray(125, '\0');
}

// The session key as the service derives it, by a second HKDF on Qt's own HMAC.
QByteArray serviceKey(const QByteArray& shared)
{
    // Qt takes the message first and the key second, so the shared number is the message and the
    // 32 bytes are the salt.
    const auto pseudorandom =
        QMessageAuthenticationCode::hash(shared, QByteArray(32, '\0'), QCryptographicHash::Sha256);
    // The expand step with no context information: its first block is the HMAC of the single byte
    // 1. That gives 32 bytes, of which AES-128 needs 16, so no second block follows.
    return QMessageAuthenticationCode::hash(QByteArray(1, '\x01'), pseudorandom, QCryptographicHash::Sha256)
        .left(16);
}

// AES-128-CBC over whole blocks, with no padding added or taken away.
QByteArray aes(bool encrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& data)
{
    gcry_cipher_hd_t cipher = nullptr;
    EXPECT_EQ(gcry_cipher_open(&cipher, GCRY_CIPHER_AES128, GCRY_CIPHER_MODE_CBC, 0), 0u);
    gcry_cipher_setkey(cipher, key.constData(), std::size_t(key.size()));
    gcry_cipher_setiv(cipher, iv.constData(), std::size_t(iv.size()));
    // As long as the input, since CBC over whole blocks changes no length. Callers add the padding
    // themselves, which lets them build wrong padding on purpose.
    QByteArray out(data.size(), '\0');
    const auto failed = encrypt ? gcry_cipher_encrypt(cipher, out.data(), std::size_t(out.size()),
                                                      data.constData(), std::size_t(data.size()))
                                : gcry_cipher_decrypt(cipher, out.data(), std::size_t(out.size()),
                                                      data.constData(), std::size_t(data.size()));
    EXPECT_EQ(failed, 0u);
    gcry_cipher_close(cipher);
    return out;
}

// A session whose key the test knows.
SessionCipher knownSession()
{
    auto cipher = SessionCipher::withExponent(QByteArray(1, '\x02'));
    EXPECT_TRUE(cipher);
    EXPECT_TRUE(cipher->agree(twoToThe500()));
    return std::move(*cipher);
}

} // namespace

TEST(SessionCipher, DigestsTheSharedNumberPaddedToThePrimesLength)
{
    auto session = knownSession();
    // 2 to the exponent 2 is 4, sent as a single byte: unlike the shared number, the public key is
    // not padded.
    EXPECT_EQ(session.publicKey(), QByteArray(1, '\x04'));
    const auto sealed = session.seal("secret");
    ASSERT_TRUE(sealed);
    ASSERT_EQ(sealed->iv.size(), 16);
    const auto plain = aes(false, serviceKey(paddedSharedNumber()), sealed->iv, sealed->data);
    // The secret has 6 bytes, so 10 bytes of value 10 fill the block. Had the shared number been
    // digested without its leading zeros, the keys would differ and this text would not come out.
    EXPECT_EQ(plain, QByteArray("secret") + QByteArray(10, '\x0a'));
}

TEST(SessionCipher, TwoSidesAgreeAndEachSecretHasItsOwnVector)
{
    auto ours = SessionCipher::create();
    auto theirs = SessionCipher::create();
    ASSERT_TRUE(ours && theirs);
    ASSERT_TRUE(ours->agree(theirs->publicKey()));
    ASSERT_TRUE(theirs->agree(ours->publicKey()));
    // Sizes on both sides of a block's edge. Padding always adds at least one byte, so 15 bytes
    // give 16, but 16 give 32 and 1000 give 1008; even an empty secret takes one block.
    for (const auto size : {0, 1, 15, 16, 17, 1000}) {
        const QByteArray secret(size, 's');
        const auto first = ours->seal(secret);
        const auto second = ours->seal(secret);
        ASSERT_TRUE(first && second) << size;
        EXPECT_EQ(first->data.size(), (size / 16 + 1) * 16) << size;
        EXPECT_NE(first->iv, second->iv) << size;
        EXPECT_EQ(theirs->open(first->iv, first->data), secret) << size;
    }
}

TEST(SessionCipher, OpensOnlyWhatIsWellPadded)
{
    const auto session = knownSession();
    const auto key = serviceKey(paddedSharedNumber());
    const QByteArray iv(16, '\x07');
    // 14 bytes leave room for two bytes of padding in the block.
    const QByteArray text(14, 't');
    struct Case {
        const char* name;
        QByteArray iv;
        QByteArray plain; // encrypted as it is, whole blocks
        std::optional<QByteArray> opened;
    };
    // The last byte tells the padding's length. 0x11 is 17, more than a block holds, and in the
    // disagreeing case the last byte says three while the first of those three is 1.
    const Case cases[] = {
        {"two bytes of padding", iv, text + "\x02\x02", text},
        {"a whole block of padding", iv, QByteArray(16, 'b') + QByteArray(16, '\x10'), QByteArray(16, 'b')},
        {"a padding of zero", iv, text + QByteArray(2, '\0'), std::nullopt},
        {"a padding longer than a block", iv, text + "\x11\x11", std::nullopt},
        {"padding bytes that disagree", iv, QByteArray(13, 't') + "\x01\x03\x03", std::nullopt},
        {"a short vector", iv.left(15), text + "\x02\x02", std::nullopt},
    };
    for (const auto& c : cases) {
        // The short vector is used only for opening; the data is sealed with the full one, so the
        // refusal comes from open() and not from this helper.
        const auto sealed = aes(true, key, c.iv.size() == 16 ? c.iv : iv, c.plain);
        EXPECT_EQ(session.open(c.iv, sealed), c.opened) << c.name;
    }
    EXPECT_EQ(session.open(iv, {}), std::nullopt) << "no data";
    EXPECT_EQ(session.open(iv, QByteArray(15, 'x')), std::nullopt) << "part of a block";
}

TEST(SessionCipher, RefusesAPeerKeyNoPeerCanHave)
{
    auto one = QByteArray(1, '\x01');
    // The prime ends in 0xFF, so 0xFE in its last byte gives the prime less one.
    auto minusOne = prime;
    minusOne[127] = char(0xFE);
    // A 129-byte number above the prime. Its last 128 bytes alone are below the prime, so a check
    // that dropped the leading byte would accept it.
    auto above = prime;
    above[127] = 0;
    above.prepend('\x01');
    for (const auto& peer : {QByteArray(), QByteArray(1, '\0'), one, minusOne, prime, above}) {
        auto session = SessionCipher::create();
        ASSERT_TRUE(session);
        EXPECT_FALSE(session->agree(peer)) << peer.toHex().toStdString();
        // A refused peer key must leave the session without any key, so sealing has to fail as
        // well.
        EXPECT_FALSE(session->seal("secret")) << "a session without a key sealed a secret";
    }
}
