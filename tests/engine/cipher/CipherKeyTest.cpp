/*
 * Tests DeriveCipherKey. It returns the primary key followed by pieces built from key material:
 * the default material always adds the same 80 hex digits, and a custom CipherKeyMaterial is
 * turned into pieces in the same way. When the material's text cannot be hashed, derivation fails
 * with an errno value instead of returning a key.
 */
#include "engine/cipher/CipherKey.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "engine/cipher/Md5.h"

namespace hx::engine {
namespace {

// The 80 digits the built-in material adds. Every encrypted backup depends on them: this
// value must never change.
const std::string kBuiltInPieces =
    "634B84FD71638E625C8FE422EC818A7F"  // MD5 of "HX2000/BfKey#1"
    "265BEF0ED643939D1C57453176D09170"  // MD5 of "6184730293851047213"
    "99B5725C75F98651";                 // first 16 digits of the MD5 of "3920571846209385761"

// A 32-digit primary key plus the 80 built-in digits gives 112 characters. An empty primary key is
// accepted and yields the 80 digits alone.
TEST(DeriveCipherKey, AppendsTheBuiltInPiecesToThePrimaryKey) {
    const std::string primary = *MD5HexUpper("secret");
    ASSERT_EQ(primary, "5EBE2294ECD0E0F08EAB7690D2A6EE69");

    auto key = DeriveCipherKey(primary);
    ASSERT_TRUE(key.ok());
    EXPECT_EQ(*key, primary + kBuiltInPieces);
    EXPECT_EQ(key->size(), 112u);

    auto empty = DeriveCipherKey("");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, kBuiltInPieces);
    EXPECT_EQ(empty->size(), 80u);
}

// The numbers are a negative value and the largest int64, so their decimal forms exercise both the
// sign and the longest width.
class OtherMaterial : public CipherKeyMaterial {
public:
    std::string text = "別の固定テキスト";
    std::string KeyText() const override { return text; }
    std::int64_t KeyNumber1() const override { return -42; }
    std::int64_t KeyNumber2() const override { return 9223372036854775807; }
};

TEST(DeriveCipherKey, BuildsThePiecesFromTheMaterialItIsGiven) {
    OtherMaterial material;
    // The text piece goes through MD5HexUpper, which can fail. Each number is hashed as its
    // decimal digits, and only the first 16 digits of the second number's hash are kept.
    auto key = DeriveCipherKey("PK", material);
    ASSERT_TRUE(key.ok());
    EXPECT_EQ(*key, "PK" + *MD5HexUpper("別の固定テキスト") + MD5HexUpperOfBytes("-42") +
                        MD5HexUpperOfBytes("9223372036854775807").substr(0, 16));

    // With this text the derivation fails as a whole with EILSEQ, and no key is returned.
    material.text = "€uro 😀";
    EXPECT_EQ(DeriveCipherKey("PK", material).error(), EILSEQ);
}

}  // namespace
}  // namespace hx::engine
