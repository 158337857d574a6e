/*
 * Feeds broken, cut-off and random byte strings through the Japanese code converters, the
 * half-width readers, Base64 and the MIME header encoder, and checks that each gives a defined
 * result. A table of cut-off characters pins the exact output: each broken character becomes the
 * pair 0x22 0x2E, which in JIS output sits inside ESC $ B ... ESC ( J. The readers are checked to
 * stop at the end of their input. Random input checks bounds and output ranges, and random
 * well-formed Shift-JIS checks that the JIS and EUC-JP forms agree in every direction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/jconvert/Base64.h"
#include "engine/jconvert/CodeConversion.h"
#include "engine/jconvert/JapaneseCode.h"
#include "engine/jconvert/MimeHeader.h"
#include "tests/engine/jconvert/HexBytes.h"

namespace hx::engine::jconvert {
namespace {

using test::Hex;
using test::ToHex;

// Each case names its converter, so one table covers all six directions. The substitute is the
// pair 0x22 0x2E in JIS, 81 AC in Shift-JIS and A2 AE in EUC-JP.
TEST(JconvertMalformed, BrokenCharactersBecomeTheGetaMark) {
    const struct {
        const char* what;
        std::function<std::string(std::string_view)> convert;
        std::string input;
        std::string expected;
    } cases[] = {
        {"Shift-JIS lead byte at the end", SjisToJis, Hex("61 93"),
         Hex("61 1B 24 42 22 2E 1B 28 4A")},
        {"Shift-JIS 0xFF at the end", SjisToJis, Hex("FF"), Hex("1B 24 42 22 2E 1B 28 4A")},
        {"EUC-JP lead byte at the end", EucToJis, Hex("B4 C1 B4"),
         Hex("1B 24 42 34 41 22 2E 1B 28 4A")},
        {"EUC-JP half-width prefix at the end", EucToJis, Hex("8E"),
         Hex("1B 24 42 22 2E 1B 28 4A")},
        {"EUC-JP half-width prefix before a non-katakana", EucToJis, Hex("8E 41 42"),
         Hex("1B 24 42 22 2E 1B 28 4A 42")},
        {"EUC-JP katakana followed by a prefix without its mark", EucToJis, Hex("8E B6 8E"),
         Hex("1B 24 42 25 2B 22 2E 1B 28 4A")},
        {"JIS pair without its second byte at the end", JisToSjis, Hex("1B 24 42 46"),
         Hex("81 AC")},
        {"JIS pair without its second byte before the escape", JisToSjis,
         Hex("1B 24 42 46 7C 4B 1B 28 4A 61"), Hex("93 FA 81 AC 61")},
        {"escape cut off by the end", JisToEuc, Hex("61 1B 24"), Hex("61")},
        {"a lone ESC is an ordinary byte", JisToEuc, Hex("61 1B"), Hex("61 1B")},
        {"EUC-JP lead byte at the end to Shift-JIS", EucToSjis, Hex("B4"), Hex("81 AC")},
        {"EUC-JP half-width prefix at the end to Shift-JIS", EucToSjis, Hex("8E"), Hex("81 AC")},
        {"Shift-JIS lead byte at the end to EUC-JP", SjisToEuc, Hex("93"), Hex("A2 AE")},
    };
    // Comparing hex forms makes a failure print both byte strings readably, and the case's text
    // names the case that failed.
    for (const auto& c : cases) {
        EXPECT_EQ(ToHex(c.convert(c.input)), ToHex(c.expected)) << c.what;
    }
}

// With no byte left after what they read, both readers must give the substitute pair and leave pos
// at the length, never beyond it. In a one-byte Shift-JIS text with pos already at 1, pos stays 1;
// a lone EUC-JP prefix 0x8E moves pos from 0 to 1.
TEST(JconvertMalformed, HankakuReadersStopAtTheEnd) {
    const std::string kana = Hex("B6");
    std::size_t pos = 1;
    EXPECT_EQ(SjisHankakuToJis(kana, pos), (BytePair{0x22, 0x2E}));
    EXPECT_EQ(pos, 1u);
    const std::string prefix = Hex("8E");
    pos = 0;
    EXPECT_EQ(EucHankakuToJis(prefix, pos), (BytePair{0x22, 0x2E}));
    EXPECT_EQ(pos, 1u);
}

// Random byte strings, weighted towards the bytes every branch looks at, through every routine.
// Each input lies in a heap block of exactly its size, so the sanitizer build sees any read past
// the end.
TEST(JconvertMalformed, RandomBytesGiveDefinedResults) {
    // Bytes from the escape sequences, line ends, the EUC-JP prefix and the edges of the lead and
    // trail ranges, so random strings often hit the converters' branch tests.
    const unsigned char kInteresting[] = {0x1B, '$',  '(',  'B',  '@',  'J',  0x0D, 0x0A, 0x07,
                                          0x8E, 0x80, 0xA0, 0xB3, 0xB6, 0xCA, 0xDE, 0xDF, 0xE0,
                                          0xFD, 0xFF, 0x81, 0x9F, 0xFC, 0x40, 0x7F};
    // A fixed seed makes every run see the same 20000 strings, so a failure can be reproduced.
    std::mt19937 random(20240518);
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 23, so the empty input is covered too.
        const std::size_t length = random() % 24;
        std::unique_ptr<char[]> block(new char[length]);
        for (std::size_t i = 0; i < length; ++i) {
            // About half the bytes come from the table and half uniformly from 0 to 255.
            block[i] = static_cast<char>(random() % 2 ? kInteresting[random() % sizeof kInteresting]
                                                      : random() % 256);
        }
        const std::string_view text(block.get(), length);

        // Whatever the bytes, the detected code must fall in 0 to 6.
        const int code = static_cast<int>(DetectJapaneseCode(text));
        ASSERT_TRUE(code >= 0 && code <= 6);
        for (auto target : {JapaneseCode::kJis, JapaneseCode::kEuc, JapaneseCode::kSjis}) {
            (void)ConvertJapaneseCode(text, target);
        }
        for (auto convert : {SjisToJis, EucToJis, JisToEuc, JisToSjis, EucToSjis, SjisToEuc}) {
            (void)convert(text);
        }
        // Each call must advance pos by at least one byte and never past the length. This keeps
        // the loop finite and shows the reader stays in range.
        for (std::size_t pos = 0; pos < length;) {
            const std::size_t before = pos;
            (void)SjisHankakuToJis(text, pos);
            ASSERT_GT(pos, before);
            ASSERT_LE(pos, length);
        }
        for (std::size_t pos = 0; pos < length;) {
            const std::size_t before = pos;
            (void)EucHankakuToJis(text, pos);
            ASSERT_GT(pos, before);
            ASSERT_LE(pos, length);
        }
        // Base64 gives 4 characters per started group of 3 bytes: 5 bytes give (5 + 2) / 3 * 4 =
        // 8.
        EXPECT_EQ(Base64Encode(text).size(), (length + 2) / 3 * 4);
        // An encoded header may hold only 7-bit bytes and no CR or LF, whatever the input. A
        // failure prints the input as hex.
        const std::string header = EncodeMimeHeader(text);
        for (unsigned char c : header) {
            ASSERT_TRUE(c < 0x80 && c != '\r' && c != '\n') << ToHex(text);
        }
    }
}

// Texts of well-formed two-byte characters and ASCII survive every round trip unchanged.
TEST(JconvertMalformed, RandomWellFormedTextsRoundTrip) {
    // A fixed seed, so a failing text can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string sjis;
        // Each text has up to 11 characters, and about one in three is printable ASCII 0x20 to
        // 0x7E.
        for (int i = random() % 12; i > 0; --i) {
            if (random() % 3 == 0) {
                sjis += static_cast<char>(0x20 + random() % 0x5F);
                continue;
            }
            // Leads come from 0x81 to 0x9F or 0xE0 to 0xEF, and trails from 0x40 to 0xFB, with
            // 0x7F moved to 0x80.
            const int lead = random() % 2 ? 0x81 + random() % 31 : 0xE0 + random() % 16;
            int trail = 0x40 + random() % 0xBC;
            if (trail == 0x7F) {
                trail = 0x80;
            }
            sjis += static_cast<char>(lead);
            sjis += static_cast<char>(trail);
        }
        // The JIS and EUC-JP forms of the same text must convert back to it and into each other,
        // so all four directions agree.
        const std::string jis = SjisToJis(sjis);
        const std::string euc = SjisToEuc(sjis);
        ASSERT_EQ(ToHex(JisToSjis(jis)), ToHex(sjis));
        ASSERT_EQ(ToHex(EucToSjis(euc)), ToHex(sjis));
        ASSERT_EQ(ToHex(JisToEuc(jis)), ToHex(euc));
        ASSERT_EQ(ToHex(EucToJis(euc)), ToHex(jis));
    }
}

}  // namespace
}  // namespace hx::engine::jconvert
