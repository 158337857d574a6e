#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Conversions between ISO-2022-JP ("JIS"), EUC-JP and Shift-JIS by code-point arithmetic. The
// arithmetic is deliberately unchecked: NEC special characters and user-defined characters pass
// through as their computed byte pairs, which no library converter would do.
//
// A multi-byte character cut off by the end of the text becomes the geta mark 〓 of the target
// encoding. JIS written here switches to two-byte mode with ESC $ B and back with ESC ( J, and
// always returns before a CR, an LF and the end of the text.
namespace hx::engine::jconvert {

struct BytePair {
    unsigned char first = 0;
    unsigned char second = 0;
    friend bool operator==(const BytePair&, const BytePair&) = default;
};

// 〓 in JIS X 0208, written for a character that cannot be read.
inline constexpr BytePair kJisGeta{0x22, 0x2E};

// Shift-JIS lead and trail byte to the JIS X 0208 row and cell bytes, and back.
BytePair SjisPairToJis(unsigned char lead, unsigned char trail);
BytePair JisPairToSjis(unsigned char first, unsigned char second);

// The full-width JIS pair for the half-width katakana at `pos`; a following voiced or
// semi-voiced mark is joined to it when the katakana has such a form. `pos` moves past every
// byte used. Shift-JIS: `pos` is at the katakana byte (0xA1-0xDF). EUC-JP: `pos` is at its 0x8E
// prefix, and a mark counts only as 0x8E 0xDE or 0x8E 0xDF. Anything else gives 〓.
BytePair SjisHankakuToJis(std::string_view text, std::size_t& pos);
BytePair EucHankakuToJis(std::string_view text, std::size_t& pos);

std::string SjisToJis(std::string_view text);
std::string EucToJis(std::string_view text);
std::string JisToEuc(std::string_view text);
std::string JisToSjis(std::string_view text);
std::string EucToSjis(std::string_view text);
std::string SjisToEuc(std::string_view text);

}  // namespace hx::engine::jconvert
