/*
 * Guesses a text's Japanese encoding from its byte patterns and converts it to a requested one.
 * DetectJapaneseCode first scans a bounded prefix for binary bytes, then walks the text until one
 * byte or pair settles the encoding. ConvertJapaneseCode runs that detection and picks a pair
 * converter from the found and target encodings.
 */
#include "engine/jconvert/JapaneseCode.h"

#include "engine/jconvert/CodeConversion.h"

namespace hx::engine::jconvert {

namespace {

// Only this many leading bytes are scanned in the first pass; the second pass still reports a
// binary byte met later, until something else decides.
constexpr std::size_t kBinaryTestLength = 512;

bool In(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

bool IsBinaryByte(unsigned char c) {
    return c < 0x08 || c == 0xFF;
}

}  // namespace

JapaneseCode DetectJapaneseCode(std::string_view text) {
    const std::size_t n = text.size();
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };

    // The last byte is left out of both passes: a lone last byte cannot decide anything.
    for (std::size_t i = 0; i < kBinaryTestLength && i + 1 < n; ++i) {
        if (IsBinaryByte(at(i))) {
            return JapaneseCode::kBinary;
        }
    }

    // kEucOrSjis does not stop the walk, so a later byte can still decide: in 0xA4 0xA2 0x83, the
    // pair gives kEucOrSjis and 0x83 then gives kSjis.
    JapaneseCode result = JapaneseCode::kNone;
    auto undecided = [&] {
        return result == JapaneseCode::kNone || result == JapaneseCode::kEucOrSjis;
    };
    // Each branch leaves `i` at the last byte it looked at; `i + 1 < n` guarantees a next byte.
    for (std::size_t i = 0; undecided() && i + 1 < n; ++i) {
        const unsigned char c = at(i);
        if (c == 0x1B) {
            ++i;
            // Only ESC $ B and ESC $ @ decide; any other escape is passed over, and the check on
            // `i + 1` keeps the next ++i inside the text.
            if (at(i) == 0x24 && i + 1 < n) {
                ++i;
                if (at(i) == 0x42) {
                    result = JapaneseCode::kJis;
                } else if (at(i) == 0x40) {
                    result = JapaneseCode::kOldJis;
                }
            }
        } else if (IsBinaryByte(c)) {
            result = JapaneseCode::kBinary;
        } else if (c <= 0x7F) {
            // ASCII decides nothing.
        } else if (In(c, 0x81, 0x8D) || In(c, 0x8F, 0x9F)) {
            // 0x8E is left out of these ranges because it also prefixes an EUC-JP half-width
            // katakana, so only its next byte can decide.
            result = JapaneseCode::kSjis;
        } else if (c == 0x8E) {
            const unsigned char d = at(++i);
            if (In(d, 0x40, 0x7E) || In(d, 0x80, 0xA0) || In(d, 0xE0, 0xFC)) {
                result = JapaneseCode::kSjis;
            } else if (In(d, 0xA1, 0xDF)) {
                result = JapaneseCode::kEucOrSjis;
            }
        } else if (In(c, 0xA1, 0xDF)) {
            const unsigned char d = at(++i);
            if (In(d, 0xF0, 0xFE)) {
                result = JapaneseCode::kEuc;
            } else if (In(d, 0xA1, 0xDF)) {
                result = JapaneseCode::kEucOrSjis;
            } else if (In(d, 0xE0, 0xEF)) {
                // A run of bytes that both encodings allow; a byte only one of them allows
                // decides. The run ends at a byte below 0x40 (ASCII) or at the end.
                result = JapaneseCode::kEucOrSjis;
                // The walk goes on while the bytes fit both: in 0xB0 0xE5 0x83, the run starts at
                // 0xE5 and 0x83 sets kSjis.
                while (i < n && at(i) >= 0x40 && result == JapaneseCode::kEucOrSjis) {
                    if (In(at(i), 0x81, 0x8D) || In(at(i), 0x8F, 0x9C)) {
                        result = JapaneseCode::kSjis;
                    } else if (at(i) == 0xFD || at(i) == 0xFE) {
                        result = JapaneseCode::kEuc;
                    }
                    ++i;
                }
            } else if (d <= 0x9F) {
                // Any second byte up to 0x9F, ASCII included, counts for Shift-JIS; only 0xA0 and
                // 0xFF leave the result unchanged.
                result = JapaneseCode::kSjis;
            }
        } else if (In(c, 0xF0, 0xFE)) {
            result = JapaneseCode::kEuc;
        } else if (In(c, 0xE0, 0xEF)) {
            // For a 0xE0-0xEF lead the second byte decides: 0xE0 0x50 gives Shift-JIS, 0xE0 0xFD
            // gives EUC-JP.
            const unsigned char d = at(++i);
            if (In(d, 0x40, 0x7E) || In(d, 0x80, 0xA0)) {
                result = JapaneseCode::kSjis;
            } else if (d == 0xFD || d == 0xFE) {
                result = JapaneseCode::kEuc;
            } else if (In(d, 0xA1, 0xFC)) {
                result = JapaneseCode::kEucOrSjis;
            }
        }
        // 0x80 and 0xA0 decide nothing.
    }
    return result;
}

std::string ConvertJapaneseCode(std::string_view text, JapaneseCode target) {
    // JIS and old JIS share the converters, which switch modes on any ESC $ or ESC ( escape.
    const JapaneseCode found = DetectJapaneseCode(text);
    const bool jis = found == JapaneseCode::kJis || found == JapaneseCode::kOldJis;
    switch (target) {
        case JapaneseCode::kJis:
            if (found == JapaneseCode::kEuc) {
                return EucToJis(text);
            }
            if (found == JapaneseCode::kSjis) {
                return SjisToJis(text);
            }
            break;
        case JapaneseCode::kEuc:
            if (jis) {
                return JisToEuc(text);
            }
            if (found == JapaneseCode::kSjis) {
                return SjisToEuc(text);
            }
            break;
        case JapaneseCode::kSjis:
            if (jis) {
                return JisToSjis(text);
            }
            if (found == JapaneseCode::kEuc) {
                return EucToSjis(text);
            }
            break;
        default:
            break;
    }
    return std::string(text);
}

}  // namespace hx::engine::jconvert
