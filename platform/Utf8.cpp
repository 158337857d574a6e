/*
 * Checks UTF-8 one sequence at a time. Utf8SequenceLength measures the well-formed sequence at a
 * position, and IsValidUtf8 walks the text by those lengths, failing at the first zero.
 */
#include "platform/Utf8.h"

namespace hx::platform {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t length;
    // Bounds of the second byte that rule out overlong forms, surrogates and values above
    // U+10FFFF (the table of well-formed sequences in the Unicode standard).
    unsigned char low = 0x80, high = 0xBF;
    // Leads 0xC0 and 0xC1 are left out because they could only begin overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // This catches a sequence that is cut short: a 3-byte lead with only 2 bytes left returns 0
    // before any later byte is read.
    if (text.size() - pos < length) return 0;
    // The second byte must fall in the narrowed range; for example, E0 followed by 80 is refused
    // because low is 0xA0 for that lead.
    if (at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(at(i))) return 0;
    }
    return length;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

}  // namespace hx::platform
