/*
 * Checks the text conversions a notice mail uses, with exact expected bytes: body lines go through
 * ConvertJapaneseCode to JIS, and header texts through EncodeMimeHeader. Further tests run each
 * half-width katakana, alone and with voiced or semi-voiced marks, through SjisToJis and EucToJis.
 * They decode the JIS result with the C library's ISO-2022-JP decoder as an independent check and
 * require both sources to give identical JIS. The last test follows the position the half-width
 * readers leave, which shows when a following mark is consumed.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "engine/jconvert/CodeConversion.h"
#include "engine/jconvert/JapaneseCode.h"
#include "engine/jconvert/MimeHeader.h"
#include "tests/engine/jconvert/HexBytes.h"

namespace hx::engine::jconvert {
namespace {

using test::Hex;
using test::ToHex;

// What the notice mail does with its texts: body lines to JIS, header texts to encoded words.
enum class Use { kBodyLine, kHeader };

// One case: which path to use, the input bytes and the exact output expected.
struct MailTextCase {
    const char* what;
    Use use;
    std::string input;
    std::string expected;
};

TEST(JconvertMailText, ConvertsByteForByte) {
    // The escapes into two-byte mode and back to one-byte mode as hex text. Each carries the space
    // its join with neighbouring hex needs.
    const std::string kToTwo = "1B 24 42 ";
    const std::string kToOne = " 1B 28 4A";
    // Input already in JIS, input that cannot be told from EUC-JP, and input with a control byte
    // inside come back unchanged. In header texts, CR and LF each become one space.
    const MailTextCase cases[] = {
        {"plain ASCII stays as it is", Use::kBodyLine, "Backup OK 100%\r\n", "Backup OK 100%\r\n"},
        {"kanji and kana runs, each closed before ASCII: バックアップ完了 3件", Use::kBodyLine,
         Hex("83 6F 83 62 83 4E 83 41 83 62 83 76 8A AE 97 B9 20 33 8C 8F"),
         Hex(kToTwo + "25 50 25 43 25 2F 25 22 25 43 25 57 34 30 4E 3B" + kToOne + "20 33" +
             kToTwo + "37 6F" + kToOne)},
        {"a line ending in Japanese ends in one-byte mode: エラー：ファイル", Use::kBodyLine,
         Hex("83 47 83 89 81 5B 81 46 83 74 83 40 83 43 83 8B"),
         Hex(kToTwo + "25 28 25 69 21 3C 21 27 25 55 25 21 25 24 25 6B" + kToOne)},
        {"CR and LF are written in one-byte mode: あ CR LF い", Use::kBodyLine,
         Hex("82 A0 0D 0A 82 A2"),
         Hex(kToTwo + "24 22" + kToOne + "0D 0A" + kToTwo + "24 24" + kToOne)},
        {"half-width ﾊﾞｯｸｱｯﾌﾟ完了 becomes full-width バックアップ完了", Use::kBodyLine,
         Hex("CA DE AF B8 B1 AF CC DF 8A AE 97 B9"),
         Hex(kToTwo + "25 50 25 43 25 2F 25 22 25 43 25 57 34 30 4E 3B" + kToOne)},
        {"ｶﾞ ﾎﾟ ｳﾞ join, ｱﾞ keeps a mark of its own; 了 decides Shift-JIS", Use::kBodyLine,
         Hex("B6 DE CE DF B3 DE B1 DE 97 B9"),
         Hex(kToTwo + "25 2C 25 5D 25 74 25 22 21 2B 4E 3B" + kToOne)},
        {"NEC special characters ①②㈱ keep their computed pairs", Use::kBodyLine,
         Hex("87 40 87 41 87 8D"), Hex(kToTwo + "2D 21 2D 22 2D 6D" + kToOne)},
        {"text already in JIS (日本) is left alone", Use::kBodyLine,
         Hex("1B 24 42 46 7C 4B 5C 1B 28 42"), Hex("1B 24 42 46 7C 4B 5C 1B 28 42")},
        {"old JIS stays old JIS", Use::kBodyLine, Hex("1B 24 40 46 7C 1B 28 4A"),
         Hex("1B 24 40 46 7C 1B 28 4A")},
        {"EUC-JP 漢字テスト", Use::kBodyLine, Hex("B4 C1 BB FA A5 C6 A5 B9 A5 C8"),
         Hex(kToTwo + "34 41 3B 7A 25 46 25 39 25 48" + kToOne)},
        {"EUC-JP 日本語 with half-width ｶﾞ", Use::kBodyLine, Hex("C6 FC CB DC B8 EC 8E B6 8E DE"),
         Hex(kToTwo + "46 7C 4B 5C 38 6C 25 2C" + kToOne)},
        {"half-width ｱｲｳ alone cannot be told from EUC-JP and stays", Use::kBodyLine,
         Hex("B1 B2 B3"), Hex("B1 B2 B3")},
        {"binary text stays", Use::kBodyLine, Hex("93 FA 07 96 7B"), Hex("93 FA 07 96 7B")},
        {"ASCII header text", Use::kHeader, "abc", "abc"},
        {"one encoded word between ASCII, no spaces added: ab日本cd", Use::kHeader,
         Hex("61 62 93 FA 96 7B 63 64"), "ab=?ISO-2022-JP?B?GyRCRnxLXBsoSg==?=cd"},
        {"half-width katakana ﾃｽﾄ are encoded as テスト, never raw", Use::kHeader, Hex("C3 BD C4"),
         "=?ISO-2022-JP?B?GyRCJUYlOSVIGyhK?="},
        {"CR and LF in a header text never break the header line", Use::kHeader,
         "Done\r\nBcc: x@example.org\n", "Done  Bcc: x@example.org "},
    };
    for (const MailTextCase& c : cases) {
        // A body line is converted with JIS as the target and its source code detected.
        const std::string actual = c.use == Use::kBodyLine
                                       ? ConvertJapaneseCode(c.input, JapaneseCode::kJis)
                                       : EncodeMimeHeader(c.input);
        EXPECT_EQ(ToHex(actual), ToHex(c.expected)) << c.what;
    }
}

// JIS read back by the C library's ISO-2022-JP decoder, which accepts ESC ( J.
std::string JisToUtf8(const std::string& jis) {
    // The output buffer allows four bytes per input byte plus 16 more.
    iconv_t cd = iconv_open("UTF-8", "ISO-2022-JP");
    std::string in = jis;
    std::string out(in.size() * 4 + 16, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // The marker text cannot equal any expected string, so a decoding failure shows as a mismatch.
    if (done == static_cast<std::size_t>(-1)) {
        return "(undecodable)";
    }
    // Drops the unused tail of the buffer.
    out.resize(out.size() - outLeft);
    return out;
}

// Covers every byte from 0xA1 to 0xDF, 63 in all: once as single Shift-JIS bytes, once as EUC-JP
// 0x8E pairs.
TEST(JconvertHalfWidthKatakana, EachBecomesTheFullWidthCharacterOfTheSameReading) {
    std::string sjis;
    std::string euc;
    for (int c = 0xA1; c <= 0xDF; ++c) {
        sjis += static_cast<char>(c);
        euc += '\x8E';
        euc += static_cast<char>(c);
    }
    // ﾝ (0xDD) has no voiced form, so the marks 0xDE and 0xDF that follow it stay marks.
    const std::string fullWidth =
        "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
        "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
    // Decoding to UTF-8 checks each character's reading independently of the converter's own
    // table.
    EXPECT_EQ(JisToUtf8(SjisToJis(sjis)), fullWidth);
    EXPECT_EQ(ToHex(EucToJis(euc)), ToHex(SjisToJis(sjis)));
}

// Builds 0xB6 to 0xC4 and 0xCA to 0xCE with 0xDE, 0xCA to 0xCE again with 0xDF, then 0xB3 with
// 0xDE and 0xB1 with 0xDF. These 27 pairs give 28 characters, since the last pair does not join.
TEST(JconvertHalfWidthKatakana, VoicedAndSemiVoicedMarksJoinTheKatakanaBeforeThem) {
    std::string sjis;
    std::string euc;
    // In EUC-JP the mark carries its own 0x8E prefix, like every half-width byte.
    auto add = [&](int kana, int mark) {
        for (int c : {kana, mark}) {
            sjis += static_cast<char>(c);
            euc += '\x8E';
            euc += static_cast<char>(c);
        }
    };
    for (int kana = 0xB6; kana <= 0xC4; ++kana) {
        add(kana, 0xDE);
    }
    for (int kana = 0xCA; kana <= 0xCE; ++kana) {
        add(kana, 0xDE);
    }
    for (int kana = 0xCA; kana <= 0xCE; ++kana) {
        add(kana, 0xDF);
    }
    add(0xB3, 0xDE);
    add(0xB1, 0xDF);  // ｱ has no semi-voiced form
    EXPECT_EQ(JisToUtf8(SjisToJis(sjis)),
              "ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポヴア゜");
    EXPECT_EQ(ToHex(EucToJis(euc)), ToHex(SjisToJis(sjis)));
}

// A joined mark moves pos by 2. A kana followed by 0x41 moves pos by 1 only, leaving the ASCII
// byte for the caller.
TEST(JconvertHalfWidthKatakana, PositionMovesPastTheJoinedMark) {
    const std::string text = Hex("B6 DE B6 41");
    std::size_t pos = 0;
    EXPECT_EQ(SjisHankakuToJis(text, pos), (BytePair{0x25, 0x2C}));
    EXPECT_EQ(pos, 2u);
    EXPECT_EQ(SjisHankakuToJis(text, pos), (BytePair{0x25, 0x2B}));
    EXPECT_EQ(pos, 3u);

    // 8E CA 8E DF joins and moves pos from 0 to 4. The next 8E CA is followed by a bare DF, so pos
    // moves from 4 to 6 and DF stays unread.
    const std::string euc = Hex("8E CA 8E DF 8E CA DF");
    pos = 0;
    EXPECT_EQ(EucHankakuToJis(euc, pos), (BytePair{0x25, 0x51}));
    EXPECT_EQ(pos, 4u);
    // A mark without its 0x8E prefix is not joined.
    EXPECT_EQ(EucHankakuToJis(euc, pos), (BytePair{0x25, 0x4F}));
    EXPECT_EQ(pos, 6u);
}

}  // namespace
}  // namespace hx::engine::jconvert
