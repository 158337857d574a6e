#include "engine/jconvert/MimeHeader.h"

#include <algorithm>

#include "engine/jconvert/Base64.h"
#include "engine/jconvert/CodeConversion.h"

namespace hx::engine::jconvert {

std::string EncodeMimeHeader(std::string_view sjis) {
    std::string out;
    std::string run;  // the Shift-JIS bytes of the current encoded word
    auto closeRun = [&] {
        if (!run.empty()) {
            out += "=?ISO-2022-JP?B?";
            out += Base64Encode(SjisToJis(run));
            out += "?=";
            run.clear();
        }
    };
    for (std::size_t i = 0; i < sjis.size();) {
        const unsigned char c = static_cast<unsigned char>(sjis[i]);
        if (c >= 0x80) {
            // Characters are cut exactly as the JIS conversion reads them: a half-width katakana
            // is one byte, any other high byte leads a pair. Raw 8-bit bytes would be undeclared
            // in a header, so every one of them goes into the encoded word.
            const std::size_t length =
                c >= 0xA1 && c <= 0xDF ? 1 : std::min<std::size_t>(2, sjis.size() - i);
            run.append(sjis.substr(i, length));
            i += length;
            continue;
        }
        closeRun();
        out += c == '\r' || c == '\n' ? ' ' : static_cast<char>(c);
        ++i;
    }
    closeRun();
    return out;
}

}  // namespace hx::engine::jconvert
