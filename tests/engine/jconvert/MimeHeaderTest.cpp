/*
 * Checks Base64 against the standard vectors plus bytes 0x00 and above 0x7F. It also checks that
 * EncodeMimeHeader turns each run of non-ASCII characters into a single ISO-2022-JP B encoded
 * word, leaving the ASCII between runs as it is.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/jconvert/Base64.h"
#include "engine/jconvert/MimeHeader.h"
#include "tests/engine/jconvert/HexBytes.h"

namespace hx::engine::jconvert {
namespace {

using test::Hex;

// Builds the long input and its expected output; times of 0 or less give an empty string.
std::string Repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += s;
    }
    return out;
}

// The vectors cover the empty input and each padding case: 1 byte pads with ==, 2 bytes with =,
// and 3 bytes need none.
TEST(JconvertBase64, MatchesTheRfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [bytes, text] : vectors) {
        EXPECT_EQ(Base64Encode(bytes), text) << bytes;
    }
    EXPECT_EQ(Base64Encode(Hex("FF FE FD 00")), "//79AA==");
}

// The 60-character case shows that a word is not split for length. The 120 pair bytes make 40
// whole Base64 groups, so the escapes in and out each encode as a separate 4-character group.
TEST(JconvertMimeHeader, EncodesEachNonAsciiRunAsOneWord) {
    const struct {
        const char* what;
        std::string input;
        std::string expected;
    } cases[] = {
        {"empty", "", ""},
        {"runs on both sides of ASCII: 日本 a ①", Hex("93 FA 96 7B 20 61 20 87 40"),
         "=?ISO-2022-JP?B?GyRCRnxLXBsoSg==?= a =?ISO-2022-JP?B?GyRCLSEbKEo=?="},
        {"a long run stays one word: 60 × 字", Repeat(Hex("8E 9A"), 60),
         "=?ISO-2022-JP?B?GyRC" + Repeat("O3o7ejt6", 20) + "GyhK?="},
        {"a character cut off by the end becomes 〓 inside the word", Hex("61 93"),
         "a=?ISO-2022-JP?B?GyRCIi4bKEo=?="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeMimeHeader(c.input), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace hx::engine::jconvert
