#include "platform/DisplayText.h"

#include <cstdio>

#include "platform/Utf8.h"

namespace hx::platform {

std::string DisplayText(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    const auto escape = [&result](unsigned char c) {
        char shown[5];
        std::snprintf(shown, sizeof shown, "\\x%02x", c);
        result += shown;
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c < 0x20 || c == 0x7F) {
            escape(c);
            ++pos;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text, pos);
        if (length == 0) {
            // Each byte of a broken sequence is shown on its own; what follows is read afresh.
            escape(c);
            ++pos;
            continue;
        }
        // C1 controls and the Unicode line and paragraph separators break lines in the
        // windows too: they are shown byte by byte like the C0 controls.
        const auto next = pos + 1 < text.size() ? static_cast<unsigned char>(text[pos + 1]) : 0;
        const bool c1 = length == 2 && c == 0xC2 && next <= 0x9F;
        const bool separator = length == 3 && c == 0xE2 && next == 0x80 &&
                               (text[pos + 2] == '\xA8' || text[pos + 2] == '\xA9');
        if (c1 || separator) {
            for (std::size_t i = 0; i < length; ++i)
                escape(static_cast<unsigned char>(text[pos + i]));
        } else {
            result.append(text.substr(pos, length));
        }
        pos += length;
    }
    return result;
}

}  // namespace hx::platform
