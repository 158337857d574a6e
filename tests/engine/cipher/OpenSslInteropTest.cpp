// libcrypto's Blowfish serves here as an independent second implementation; the product never
// links it.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/cipher/CipherKey.h"
#include "engine/cipher/EncryptedCopy.h"
#include "engine/cipher/FileCipher.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"

namespace hx::engine {
namespace {

using test::ReadFile;
using test::WriteFile;

// The key schedule reads 72 bytes of the cipher key text; libcrypto is given exactly those.
BF_KEY OpenSslKey(const std::string& keyText) {
    BF_KEY key;
    BF_set_key(&key, 72, reinterpret_cast<const unsigned char*>(keyText.data()));
    return key;
}

// Runs libcrypto's Blowfish CBC over whole blocks with the file cipher's starting vector.
// BF_cbc_encrypt writes the chaining state back into iv, so each call asks for FileCipherVector()
// again.
std::string OpenSslCbc(const std::string& keyText, std::string data, int direction) {
    BF_KEY key = OpenSslKey(keyText);
    auto iv = FileCipherVector();
    std::string out(data.size(), '\0');
    BF_cbc_encrypt(reinterpret_cast<const unsigned char*>(data.data()),
                   reinterpret_cast<unsigned char*>(out.data()), static_cast<long>(data.size()),
                   &key, iv.data(), direction);
    return out;
}

std::string OpenSslEncrypt(const std::string& keyText, std::string plain) {
    // Always adds 1 to 8 bytes, each holding the pad length: 0 bytes get eight bytes of 8, and
    // 8,193 bytes get seven bytes of 7.
    const std::size_t pad = 8 - plain.size() % 8;  // PKCS #5
    plain.append(pad, static_cast<char>(pad));
    return OpenSslCbc(keyText, plain, BF_ENCRYPT);
}

std::string OpenSslDecrypt(const std::string& keyText, const std::string& cipher) {
    std::string plain = OpenSslCbc(keyText, cipher, BF_DECRYPT);
    // Only the last byte is checked as the pad length; the other pad bytes are not compared.
    const std::size_t pad = static_cast<unsigned char>(plain.back());
    EXPECT_TRUE(pad >= 1 && pad <= 8);
    plain.resize(plain.size() - pad);
    return plain;
}

std::string ShiftedText(std::size_t n) {
    std::string bytes(n, '\0');
    // A shift-and-xor generator run from a fixed seed keeps each state's low byte, so every run
    // sees the same bytes.
    std::uint32_t x = 2463534242u;
    for (auto& b : bytes) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b = static_cast<char>(x);
    }
    return bytes;
}

TEST(OpenSslInterop, OurFilesAreOpenSslBlowfishCbcAndTheOtherWayRound) {
    test::TempDir dir;
    test::RecordingHost host;
    Engine engine{host};
    const std::string keyText = *DeriveCipherKey(*MD5HexUpper("パスワード"));
    // The key text is 112 characters, of which OpenSslKey passes only the first 72.
    ASSERT_EQ(keyText.size(), 112u);

    // The sizes cover the empty file, one block, both sides of the 8,192-byte chunk, and many
    // chunks.
    for (std::size_t n : {0, 1, 8, 8191, 8192, 8193, 100003}) {
        SCOPED_TRACE(n);
        const std::string plain = ShiftedText(n);
        WriteFile(dir / "plain", plain);

        // Ours, deciphered by libcrypto.
        ASSERT_TRUE(EncryptCopyFile(engine, {}, dir / "plain", dir / "ours.enc", keyText));
        const std::string ours = ReadFile(dir / "ours.enc");
        EXPECT_EQ(OpenSslDecrypt(keyText, ours), plain);

        // libcrypto's, deciphered by us.
        const std::string theirs = OpenSslEncrypt(keyText, plain);
        WriteFile(dir / "theirs.enc", theirs);
        ASSERT_TRUE(DecryptCopyFile(engine, {}, dir / "theirs.enc", dir / "back", keyText));
        EXPECT_EQ(ReadFile(dir / "back"), plain);

        // Both directions agree and the files match byte for byte, so the format is plain Blowfish
        // CBC with this padding and nothing added.
        EXPECT_EQ(ours, theirs);
    }
}

}  // namespace
}  // namespace hx::engine
