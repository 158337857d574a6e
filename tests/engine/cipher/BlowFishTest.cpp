/*
 * Checks TBlowFish against published data: single-block encryption and decryption for a table of
 * keys, the same plain block under keys of 1 to 24 bytes, and a chained run through
 * TCrypt_CBC_MODE done both in one call and block by block. It also shows how Init treats key
 * length: bytes past 72 are ignored, and a shorter key is reused cyclically. Hex and ToHex turn
 * the tables' hex text into bytes and back, so expected blocks compare as uppercase strings.
 */
#include "engine/cipher/BlowFish.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/cipher/CbcMode.h"

namespace hx::engine {
namespace {

// Reads two hex digits per byte and drops a trailing odd digit, so "0A1" gives {0x0A}. A non-hex
// pair makes std::stoi throw.
std::vector<std::uint8_t> Hex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Writes the high nibble first, in uppercase, so the byte 0xAB becomes "AB", matching the tables'
// style.
std::string ToHex(const std::uint8_t* bytes, std::size_t n) {
    std::string hex;
    for (std::size_t i = 0; i < n; ++i) {
        hex += "0123456789ABCDEF"[bytes[i] >> 4];
        hex += "0123456789ABCDEF"[bytes[i] & 15];
    }
    return hex;
}

// Returns the keyed cipher by value, so each vector gets its own key schedule.
TBlowFish Keyed(const std::vector<std::uint8_t>& key) {
    TBlowFish cipher;
    cipher.Init(key.data(), key.size());
    return cipher;
}

// Eric Young's Blowfish test vectors, as published by Bruce Schneier
// (https://www.schneier.com/code/vectors.txt): the ECB table and the set_key table.
struct EcbVector {
    // Each field is 16 hex digits, one 8-byte block.
    const char* key;
    const char* plain;
    const char* cipher;
};
const EcbVector kEcbVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
};

// set_key table: the plain block FEDCBA9876543210 under keys of 1 to 24 bytes, each the
// first bytes of this key.
const char kSetKeyKey[] = "F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677";
// Entry i is the expected block for a key of i + 1 bytes, which is why lookups use length - 1.
const char* const kSetKeyCiphers[] = {
    "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05",
    "B39E44481BDB1E6E", "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82",
    "15750E7A4F4EC577", "122BA70B3AB64AE0", "3A833C9AFFC537F6", "9409DA87A90F6BF2",
    "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F", "93142887EE3BE15C",
    "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
    "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
};

// Each vector is checked both ways. Decryption writes over its own input buffer, so the block
// helpers must allow input and output to be the same memory.
TEST(BlowFish, GivesThePublishedEcbVectors) {
    for (const auto& v : kEcbVectors) {
        const TBlowFish cipher = Keyed(Hex(v.key));
        std::array<std::uint8_t, 8> block{};
        const auto plain = Hex(v.plain);
        EncryptBlockVia(cipher, plain.data(), block.data());
        EXPECT_EQ(ToHex(block.data(), 8), v.cipher) << "key " << v.key;
        DecryptBlockVia(cipher, block.data(), block.data());
        EXPECT_EQ(ToHex(block.data(), 8), v.plain) << "key " << v.key;
    }
}

// Only the first `length` bytes of the 24-byte key reach Init, so each step adds one more key
// byte.
TEST(BlowFish, GivesThePublishedSetKeyVectors) {
    const auto fullKey = Hex(kSetKeyKey);
    const auto plain = Hex("FEDCBA9876543210");
    for (std::size_t length = 1; length <= 24; ++length) {
        TBlowFish cipher;
        cipher.Init(fullKey.data(), length);
        std::array<std::uint8_t, 8> block{};
        EncryptBlockVia(cipher, plain.data(), block.data());
        EXPECT_EQ(ToHex(block.data(), 8), kSetKeyCiphers[length - 1]) << length << "-byte key";
    }
}

TEST(BlowFish, GivesThePublishedCbcVectorWholeAndBlockByBlock) {
    // The chaining-mode data of the same publication: 29 bytes, padded with zeros to 32.
    const auto key = Hex("0123456789ABCDEFF0E1D2C3B4A59687");
    const auto iv = Hex("FEDCBA9876543210");
    const auto plain = Hex("37363534333231204E6F77206973207468652074696D6520666F722000");
    const std::string expected = "6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC";
    // The mode takes the key bytes, its own Blowfish instance, the padding rule and the IV.
    // EncryptFinal returns the output length, 32 here, after zero padding.
    TCrypt_CBC_MODE whole(key, std::make_unique<TBlowFish>(), PaddingMode::Zeros, iv);
    std::vector<std::uint8_t> out(32);
    ASSERT_EQ(whole.EncryptFinal(plain.data(), out.data(), plain.size()), 32u);
    EXPECT_EQ(ToHex(out.data(), 32), expected);

    // One block at a time through the mode's own block step, chaining carried between calls.
    TCrypt_CBC_MODE stepwise(key, std::make_unique<TBlowFish>(), PaddingMode::Zeros, iv);
    // This pads the plain text by hand to the same 32 bytes that EncryptFinal produces: 29 data
    // bytes and three zeros.
    auto padded = plain;
    padded.resize(32, 0);
    std::vector<std::uint8_t> blocks(32);
    for (int i = 0; i < 4; ++i)
        stepwise.EncryptBlock(&padded[8 * i], &blocks[8 * i]);
    EXPECT_EQ(ToHex(blocks.data(), 32), expected);
    // Encrypting moved the chaining on. ResetDecrypt starts decryption from the IV again, so the
    // first block decrypts correctly. Block-level decryption keeps the three zero bytes, which is
    // why the result equals `padded` and not `plain`.
    stepwise.ResetDecrypt();
    for (int i = 0; i < 4; ++i)
        stepwise.DecryptBlock(&blocks[8 * i], &blocks[8 * i]);
    EXPECT_EQ(blocks, padded);
}

// The key bytes are i * 7 + 1 truncated to a byte, so for example key[40] is 281 mod 256 = 25. The
// 73-byte and 100-byte keys must match the 72-byte one, while a 71-byte key must differ.
TEST(BlowFish, TakesTheKeyCyclicallyAndNoMoreThan72Bytes) {
    std::vector<std::uint8_t> key(100);
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const auto plain = Hex("0123456789ABCDEF");
    auto encrypt = [&](const std::uint8_t* k, std::size_t n) {
        TBlowFish cipher;
        cipher.Init(k, n);
        std::array<std::uint8_t, 8> block{};
        EncryptBlockVia(cipher, plain.data(), block.data());
        return block;
    };
    const auto at72 = encrypt(key.data(), 72);
    EXPECT_EQ(encrypt(key.data(), 73), at72);
    EXPECT_EQ(encrypt(key.data(), 100), at72);
    EXPECT_NE(encrypt(key.data(), 71), at72);

    // A 3-byte key is the same as that key repeated to 72 bytes.
    std::vector<std::uint8_t> repeated;
    // Three bytes are appended per pass, and 72 is a multiple of 3, so the loop ends at exactly 72
    // bytes: 24 copies of the short key.
    while (repeated.size() < 72)
        repeated.insert(repeated.end(), key.begin(), key.begin() + 3);
    EXPECT_EQ(encrypt(key.data(), 3), encrypt(repeated.data(), 72));
}

}  // namespace
}  // namespace hx::engine
