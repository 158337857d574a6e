/*
 * Runs DetectJapaneseCode over a table of byte strings, built with Hex, and checks the code each
 * one is classified as. The cases cover empty and ASCII text, control bytes meaning binary, escape
 * sequences, Shift-JIS, EUC-JP, runs that fit both, and the 512-byte limit on how far a control
 * byte can still outrank Shift-JIS.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/jconvert/JapaneseCode.h"
#include "tests/engine/jconvert/HexBytes.h"

namespace hx::engine::jconvert {
namespace {

using test::Hex;

// `what` names the case in failure output, since every case runs in one loop.
struct DetectCase {
    const char* what;
    std::string text;
    JapaneseCode expected;
};

TEST(JconvertDetect, ClassifiesByTheFirstDecidingCharacter) {
    // The two 512-byte cases differ by one extra "a", which moves the control byte from inside
    // that window to just past it.
    const std::string filler(509, 'a');  // puts the next byte at position 512
    const DetectCase cases[] = {
        {"empty", "", JapaneseCode::kNone},
        {"one Shift-JIS lead byte is too short to tell", Hex("93"), JapaneseCode::kNone},
        {"ASCII", "Backup finished\r\n", JapaneseCode::kNone},
        {"0x80 and 0xA0 decide nothing", Hex("80 41 A0 41"), JapaneseCode::kNone},
        {"a control byte below 0x08", Hex("61 07 62"), JapaneseCode::kBinary},
        {"the byte 0xFF", Hex("FF 61"), JapaneseCode::kBinary},
        {"the last byte is not tested", Hex("61 62 07"), JapaneseCode::kNone},
        {"a control byte within the first 512 bytes wins over Shift-JIS",
         Hex("93 FA") + filler + Hex("07 61"), JapaneseCode::kBinary},
        {"past 512 bytes the scan has decided first", Hex("93 FA") + filler + "a" + Hex("07 61"),
         JapaneseCode::kSjis},
        {"ESC $ B", Hex("1B 24 42 46 7C 1B 28 4A"), JapaneseCode::kJis},
        {"ESC $ @", Hex("1B 24 40 46 7C 1B 28 4A"), JapaneseCode::kOldJis},
        {"ESC $ cut off by the end", Hex("61 1B 24"), JapaneseCode::kNone},
        {"Shift-JIS バックアップ", Hex("83 6F 83 62 83 4E"), JapaneseCode::kSjis},
        {"Shift-JIS NEC ①", Hex("87 40"), JapaneseCode::kSjis},
        {"EUC-JP 日本語", Hex("C6 FC CB DC B8 EC"), JapaneseCode::kEuc},
        {"EUC-JP lead 0xF0-0xFE", Hex("F4 A1"), JapaneseCode::kEuc},
        {"half-width ｱｲｳ", Hex("B1 B2 B3"), JapaneseCode::kEucOrSjis},
        {"EUC-JP half-width prefix before katakana", Hex("8E B1 8E B2"), JapaneseCode::kEucOrSjis},
        {"0x8E before a Shift-JIS trail byte", Hex("8E 40"), JapaneseCode::kSjis},
        {"katakana then ASCII", Hex("B1 41"), JapaneseCode::kSjis},
        {"ambiguous run decided by a Shift-JIS-only byte", Hex("B1 E0 A1 90"), JapaneseCode::kSjis},
        {"ambiguous run decided by an EUC-only byte", Hex("B1 E0 A1 FD"), JapaneseCode::kEuc},
        {"ambiguous run ended by ASCII", Hex("B1 E0 A1 41 20"), JapaneseCode::kEucOrSjis},
        {"0xE0-0xEF lead with a Shift-JIS trail", Hex("E0 40"), JapaneseCode::kSjis},
        {"0xE0-0xEF lead with an EUC-only trail", Hex("E0 FE"), JapaneseCode::kEuc},
        {"0xE0-0xEF lead with a shared trail", Hex("E0 A1"), JapaneseCode::kEucOrSjis},
    };
    // Each case is checked on its own, and a failure names it through `what`.
    for (const DetectCase& c : cases) {
        EXPECT_EQ(DetectJapaneseCode(c.text), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace hx::engine::jconvert
