/*
 * Checks the converters between JIS, EUC-JP and Shift-JIS against fixed byte strings. It runs both
 * the named direction functions and ConvertJapaneseCode, which detects the source code first. A
 * second test walks every Shift-JIS lead and trail pair and checks that SjisPairToJis and
 * JisPairToSjis undo each other. It then compares the JIS X 0208 part with the C library's iconv
 * as an independent table.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <functional>
#include <string>

#include "engine/jconvert/CodeConversion.h"
#include "engine/jconvert/JapaneseCode.h"
#include "tests/engine/jconvert/HexBytes.h"

namespace hx::engine::jconvert {
namespace {

using test::Hex;
using test::ToHex;

// One row per direction: the converter to call, its input and the expected bytes, compared as hex.
struct DirectionCase {
    const char* what;
    std::function<std::string(std::string_view)> convert;
    std::string input;
    std::string expected;
};

// Wraps ConvertJapaneseCode to fit the same convert field, leaving the source code to detection.
auto To(JapaneseCode target) {
    return [target](std::string_view text) { return ConvertJapaneseCode(text, target); };
}

TEST(JconvertOtherDirections, ConvertByteForByte) {
    // 漢字テスト a in each encoding.
    const std::string jis = Hex("1B 24 42 34 41 3B 7A 25 46 25 39 25 48 1B 28 4A 20 61");
    const std::string euc = Hex("B4 C1 BB FA A5 C6 A5 B9 A5 C8 20 61");
    const std::string sjis = Hex("8A BF 8E 9A 83 65 83 58 83 67 20 61");
    // JIS input opens two-byte mode with ESC $ B or ESC $ @ and closes it with ESC ( J or ESC ( B.
    // EUC-JP and Shift-JIS output carry no escapes, so these vanish. A target that is no single
    // encoding returns the input unchanged.
    const DirectionCase cases[] = {
        {"JIS to EUC-JP", JisToEuc, jis, euc},
        {"JIS to Shift-JIS", JisToSjis, jis, sjis},
        {"EUC-JP to Shift-JIS", EucToSjis, euc, sjis},
        {"Shift-JIS to EUC-JP", SjisToEuc, sjis, euc},
        {"old JIS to EUC-JP", JisToEuc, Hex("1B 24 40 34 41 1B 28 42 61"), Hex("B4 C1 61")},
        {"half-width ｶﾞ Shift-JIS to EUC-JP", SjisToEuc, Hex("B6 DE"), Hex("8E B6 8E DE")},
        {"half-width ｶﾞ EUC-JP to Shift-JIS", EucToSjis, Hex("8E B6 8E DE"), Hex("B6 DE")},
        {"NEC ① Shift-JIS to EUC-JP", SjisToEuc, Hex("87 40"), Hex("AD A1")},
        {"escapes right after each other are both recognised", JisToEuc,
         Hex("1B 24 42 1B 28 4A 61 1B 28 42 1B 24 42 24 22"), Hex("61 A4 A2")},
        {"detected Shift-JIS to EUC-JP", To(JapaneseCode::kEuc), sjis, euc},
        {"detected JIS to EUC-JP", To(JapaneseCode::kEuc), jis, euc},
        {"detected JIS to Shift-JIS", To(JapaneseCode::kSjis), jis, sjis},
        {"detected EUC-JP to Shift-JIS", To(JapaneseCode::kSjis), euc, sjis},
        {"EUC-JP asked for EUC-JP", To(JapaneseCode::kEuc), euc, euc},
        {"a target that is no encoding", To(JapaneseCode::kEucOrSjis), sjis, sjis},
    };
    for (const DirectionCase& c : cases) {
        EXPECT_EQ(ToHex(c.convert(c.input)), ToHex(c.expected)) << c.what;
    }
}

// The C library's CP932 to EUC-JP conversion as an independent reference for the pair
// arithmetic; empty when it has no mapping.
std::string ReferenceEuc(unsigned char lead, unsigned char trail) {
    // Opens a fresh converter for each call; the pair goes in as two bytes, and at most 8 bytes
    // come out.
    iconv_t cd = iconv_open("EUC-JP", "CP932");
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 2;
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // A result of (size_t)-1 means iconv could not convert the pair. The empty string then makes
    // the caller skip the comparison.
    return done == static_cast<std::size_t>(-1) ? "" : std::string(out, sizeof out - outLeft);
}

// Skips trail 0x7F and the one-byte leads 0xA0 to 0xDF, which leaves 60 leads times 188 trails, or
// 11280 pairs.
TEST(JconvertPairs, ShiftJisPairsRoundTripAndMatchTheLibraryForJisX0208) {
    int compared = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead < 0xE0) {
            continue;
        }
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) {
                continue;
            }
            const BytePair jis = SjisPairToJis(lead, trail);
            // Every pair, including those outside JIS X 0208, must survive the trip to JIS and
            // back.
            ASSERT_EQ(
                JisPairToSjis(jis.first, jis.second),
                (BytePair{static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)}))
                << std::hex << lead << " " << trail;
            // Rows 1-94 of JIS X 0208; NEC row 13 and the NEC-selected IBM characters (0xED,
            // 0xEE) map to Unicode characters the library writes as other JIS X 0208 codes.
            if (lead > 0xEF || lead == 0x87 || lead == 0xED || lead == 0xEE) {
                continue;
            }
            // Only the compared leads must land in 0x21 to 0x7E. EUC-JP sets the high bit of each
            // JIS byte, which is how the result is built below.
            EXPECT_TRUE(jis.first >= 0x21 && jis.first <= 0x7E && jis.second >= 0x21 &&
                        jis.second <= 0x7E);
            const std::string reference = ReferenceEuc(lead, trail);
            // Library results of any other length, including the empty one for no mapping, are not
            // compared.
            if (reference.size() == 2) {
                const std::string ours{static_cast<char>(jis.first | 0x80),
                                       static_cast<char>(jis.second | 0x80)};
                EXPECT_EQ(ToHex(ours), ToHex(reference)) << std::hex << lead << " " << trail;
                ++compared;
            }
        }
    }
    // At least 6000 pairs must be compared, so a converter that maps nothing cannot pass silently.
    EXPECT_GT(compared, 6000);
}

}  // namespace
}  // namespace hx::engine::jconvert
