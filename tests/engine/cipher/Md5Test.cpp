/*
 * Checks the MD5 code against fixed pairs of message and digest, both through the one-shot helpers
 * and through MD5Init, MD5Update and MD5Final fed in pieces. It also checks that MD5HexUpper
 * hashes a password's CP932 bytes and refuses text that CP932 cannot hold.
 */
#include "engine/cipher/Md5.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "engine/cipher/CipherKey.h"

namespace hx::engine {
namespace {

// The test suite of RFC 1321, appendix A.5, written with upper-case letters.
struct DigestCase {
    const char* message;
    const char* digest;
};
const DigestCase kRfc1321Suite[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "D174AB98D277D9F5A5611C2C9F419D9F"},
    {"1234567890123456789012345678901234567890"
     "1234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
};

TEST(Md5, GivesTheRfc1321Suite) {
    for (const auto& c : kRfc1321Suite) {
        // MD5HexUpperOfBytes hashes the bytes as given, while MD5HexUpper returns a result that
        // must pass ok() before it is read.
        EXPECT_EQ(MD5HexUpperOfBytes(c.message), c.digest) << '"' << c.message << '"';
        auto primary = MD5HexUpper(c.message);
        ASSERT_TRUE(primary.ok());
        EXPECT_EQ(*primary, c.digest) << '"' << c.message << '"';
    }
}

// Feeds the message in pieces of `piece` bytes, the last one shorter, then checks that MD5Final
// leaves the context as all zero bytes.
MD5Digest DigestInPieces(const std::string& message, std::size_t piece) {
    MD5Context context;
    MD5Init(context);
    for (std::size_t at = 0; at < message.size(); at += piece) {
        MD5Update(context, message.data() + at, std::min(piece, message.size() - at));
    }
    MD5Digest digest;
    MD5Final(context, digest);
    MD5Context zeros;
    std::memset(static_cast<void*>(&zeros), 0, sizeof zeros);
    EXPECT_EQ(std::memcmp(&context, &zeros, sizeof zeros), 0) << "context wiped";
    return digest;
}

TEST(Md5, GivesTheSameDigestWhateverPiecesTheBytesComeIn) {
    const std::string message(200, 'q');
    ASSERT_EQ(MD5HexUpperOfBytes(message), "DF02A36FD4A99FEBE469328B0FE2037F");
    const MD5Digest whole = DigestInPieces(message, message.size());
    // Piece sizes on both sides of 56, where the length field starts in MD5's final block, and on
    // both sides of the 64-byte block make the buffering cross each of those boundaries.
    for (std::size_t piece : {1, 7, 55, 56, 63, 64, 65, 199}) {
        EXPECT_EQ(DigestInPieces(message, piece), whole) << "pieces of " << piece;
    }
}

TEST(MD5HexUpper, HashesTheCp932BytesOfThePassword) {
    // "パスワード" in CP932 is 83 70 83 58 83 8F 81 5B 83 68.
    EXPECT_EQ(*MD5HexUpper("パスワード"), "3120E4D4A15A151CD4DDFA5313EBD9F8");
    // The UTF-8 source text and the listed CP932 bytes must give one digest, so the conversion
    // happens before hashing.
    EXPECT_EQ(*MD5HexUpper("パスワード"),
              MD5HexUpperOfBytes("\x83\x70\x83\x58\x83\x8F\x81\x5B\x83\x68"));
    // Half-width and full-width letters are different bytes, so different keys.
    EXPECT_EQ(*MD5HexUpper("ABC"), "902FBDD2B1DF0C4F70B4A5D23525E932");
    EXPECT_EQ(*MD5HexUpper("ＡＢＣ"), "D77F37CD68BBEF596C1B51CFC42EAF99");
}

TEST(MD5HexUpper, RefusesATextCp932CannotRepresent) {
    // An emoji and ç have no CP932 form, and each of the three texts is expected to fail with
    // EILSEQ.
    for (const char* text : {"pass😀", "ça va", "\xff\xfe"}) {
        auto primary = MD5HexUpper(text);
        EXPECT_FALSE(primary.ok()) << text;
        EXPECT_EQ(primary.error(), EILSEQ) << text;
    }
}

}  // namespace
}  // namespace hx::engine
