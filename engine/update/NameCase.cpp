/*
 * Converts a name's case one UTF-8 character at a time: each valid sequence is decoded to a code
 * point, mapped, and encoded again, and a byte that begins no valid sequence is copied unchanged.
 * ASCII is mapped by hand and every other character through one C.UTF-8 locale, so the result
 * never depends on the process locale.
 */
#include "engine/update/NameCase.h"

#include <locale.h>
#include <wctype.h>

#include "platform/Utf8.h"

namespace hx::engine {

namespace {

// The C.UTF-8 locale carries the full Unicode case tables; without it only ASCII is mapped.
locale_t CaseLocale() {
    // Made once, on first use; if it cannot be made, newlocale gives locale_t(0) and Map keeps
    // every non-ASCII character as it is.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return locale;
}

char32_t Decode(std::string_view text, std::size_t pos, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    if (length == 1) return byte(0);
    // The lead byte keeps the low bits below its length marker: for a 3-byte sequence 0x7F >> 3 =
    // 0x0F, four bits; each following byte adds six.
    char32_t value = byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        value = value << 6 | (byte(i) & 0x3F);
    return value;
}

void Encode(char32_t c, std::string& out) {
    // Writes the shortest form: é (U+00E9) gives 0xC3 0xA9, as 0xE9 >> 6 = 3 and 0xE9 & 0x3F =
    // 0x29.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t MapAscii(char32_t c, bool upper) {
    if (upper && c >= 'a' && c <= 'z') return c - ('a' - 'A');
    if (!upper && c >= 'A' && c <= 'Z') return c + ('a' - 'A');
    return c;
}

char32_t Map(char32_t c, bool upper) {
    if (c < 0x80) return MapAscii(c, upper);
    const locale_t locale = CaseLocale();
    if (locale == locale_t(0)) return c;
    const wint_t mapped = upper ? towupper_l(static_cast<wint_t>(c), locale)
                                : towlower_l(static_cast<wint_t>(c), locale);
    // A mapping into the surrogates or beyond Unicode would not encode; keep the character.
    if (mapped > 0x10FFFF || (mapped >= 0xD800 && mapped <= 0xDFFF)) return c;
    return static_cast<char32_t>(mapped);
}

}  // namespace

std::string ApplyNameCase(int mode, std::string_view name) {
    // Any mode other than 2 or 3, kNameAsIs included, returns the name unchanged.
    if (mode != kNameLower && mode != kNameUpper) return std::string(name);
    const bool upper = mode == kNameUpper;
    std::string out;
    // Only a guess at the size: a mapped character can encode in a different number of bytes.
    out.reserve(name.size());
    for (std::size_t pos = 0; pos < name.size();) {
        const std::size_t length = platform::Utf8SequenceLength(name, pos);
        // Length 0 marks a byte that begins no valid sequence; it is copied alone and the scan
        // resumes at the next byte.
        if (length == 0) {
            out += name[pos++];
            continue;
        }
        Encode(Map(Decode(name, pos, length), upper), out);
        pos += length;
    }
    return out;
}

}  // namespace hx::engine
