#include "engine/jconvert/CodeConversion.h"

#include <algorithm>

namespace hx::engine::jconvert {

namespace {

constexpr char kToTwoByte[] = "\x1B$B";
constexpr char kToOneByte[] = "\x1B(J";
constexpr unsigned char kEucKanaPrefix = 0x8E;

unsigned char ByteAt(std::string_view text, std::size_t pos) {
    return static_cast<unsigned char>(text[pos]);
}

void Put(std::string& out, BytePair pair) {
    out += static_cast<char>(pair.first);
    out += static_cast<char>(pair.second);
}

BytePair WithTopBits(BytePair pair) {
    return {static_cast<unsigned char>(pair.first | 0x80),
            static_cast<unsigned char>(pair.second | 0x80)};
}

BytePair WithoutTopBits(unsigned char a, unsigned char b) {
    return {static_cast<unsigned char>(a & 0x7F), static_cast<unsigned char>(b & 0x7F)};
}

// The pair led by the byte at `i`, through `convert`, and `i` past it; a lead byte with nothing
// after it is a cut-off character.
template <class Convert>
BytePair ReadPair(std::string_view text, std::size_t& i, Convert convert) {
    if (i + 1 >= text.size()) {
        ++i;
        return kJisGeta;
    }
    i += 2;
    return convert(ByteAt(text, i - 2), ByteAt(text, i - 1));
}

// Shift-JIS and EUC-JP to JIS share the walk; they differ in how a character is read.
template <class ReadCharacter>
std::string ToJis(std::string_view text, ReadCharacter read) {
    std::string out;
    out.reserve(text.size() * 2);
    bool twoByte = false;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = ByteAt(text, i);
        if (c >= 0x80) {
            if (!twoByte) {
                out += kToTwoByte;
                twoByte = true;
            }
            Put(out, read(text, i));
            continue;
        }
        // Every single byte, CR and LF included, is written in one-byte mode.
        if (twoByte) {
            out += kToOneByte;
            twoByte = false;
        }
        out += static_cast<char>(c);
        ++i;
    }
    if (twoByte) {
        out += kToOneByte;
    }
    return out;
}

// A JIS escape is ESC "$" (to two-byte mode) or ESC "(" (back), and one more byte.
bool EscapeAt(std::string_view text, std::size_t i) {
    return i + 1 < text.size() && ByteAt(text, i) == 0x1B &&
           (text[i + 1] == '$' || text[i + 1] == '(');
}

// Sets `twoByte` from the escape at `i`, if there is one, and moves past it. An escape cut off by
// the end of the text is dropped. Each escape is recognised even right after another one.
bool SkipEscape(std::string_view text, std::size_t& i, bool& twoByte) {
    if (!EscapeAt(text, i)) {
        return false;
    }
    twoByte = text[i + 1] == '$';
    i = std::min(i + 3, text.size());
    return true;
}

}  // namespace

std::string SjisToJis(std::string_view text) {
    return ToJis(text, [](std::string_view s, std::size_t& i) {
        if (ByteAt(s, i) >= 0xA1 && ByteAt(s, i) <= 0xDF) {
            return SjisHankakuToJis(s, i);
        }
        // Every other high byte, 0x80, 0xA0 and 0xFD-0xFF included, leads a pair.
        return ReadPair(s, i, SjisPairToJis);
    });
}

std::string EucToJis(std::string_view text) {
    return ToJis(text, [](std::string_view s, std::size_t& i) {
        if (ByteAt(s, i) == kEucKanaPrefix) {
            return EucHankakuToJis(s, i);
        }
        return ReadPair(s, i, WithoutTopBits);
    });
}

std::string JisToEuc(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool twoByte = false;
    for (std::size_t i = 0; i < text.size();) {
        if (SkipEscape(text, i, twoByte)) {
            continue;
        }
        const unsigned char c = ByteAt(text, i++);
        out += static_cast<char>(twoByte && c >= 0x21 && c <= 0x7E ? c | 0x80 : c);
    }
    return out;
}

std::string JisToSjis(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool twoByte = false;
    for (std::size_t i = 0; i < text.size();) {
        if (SkipEscape(text, i, twoByte)) {
            continue;
        }
        if (!twoByte) {
            out += text[i++];
            continue;
        }
        // A pair without its second byte before the text or the run ends is a broken character;
        // the escape that ends the run is kept for the next step.
        if (i + 1 >= text.size() || EscapeAt(text, i + 1)) {
            Put(out, JisPairToSjis(kJisGeta.first, kJisGeta.second));
            ++i;
            continue;
        }
        Put(out, JisPairToSjis(ByteAt(text, i), ByteAt(text, i + 1)));
        i += 2;
    }
    return out;
}

std::string EucToSjis(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = ByteAt(text, i);
        if (c <= 0x80 || c == 0xFF) {
            out += static_cast<char>(c);
            ++i;
        } else if (c == kEucKanaPrefix && i + 1 < text.size()) {
            out += text[i + 1];  // the half-width katakana byte is the same in Shift-JIS
            i += 2;
        } else {
            const BytePair jis = ReadPair(text, i, WithoutTopBits);
            Put(out, JisPairToSjis(jis.first, jis.second));
        }
    }
    return out;
}

std::string SjisToEuc(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = ByteAt(text, i);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (c >= 0xA1 && c <= 0xDF) {
            out += static_cast<char>(kEucKanaPrefix);
            out += static_cast<char>(c);
            ++i;
        } else {
            Put(out, WithTopBits(ReadPair(text, i, SjisPairToJis)));
        }
    }
    return out;
}

}  // namespace hx::engine::jconvert
