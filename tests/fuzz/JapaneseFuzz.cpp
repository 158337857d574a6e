// Mail texts in any bytes: the Japanese conversions must never read outside their input, and
// a header word must stay 7-bit on one line.
#include <cstdint>
#include <string_view>

#include "engine/jconvert/JapaneseCode.h"
#include "engine/jconvert/MimeHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hx::engine::jconvert;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)DetectJapaneseCode(text);
    for (JapaneseCode target : {JapaneseCode::kJis, JapaneseCode::kEuc, JapaneseCode::kSjis})
        (void)ConvertJapaneseCode(text, target);
    for (unsigned char c : EncodeMimeHeader(text)) {
        if (c >= 0x80 || c == '\r' || c == '\n') __builtin_trap();
    }
    return 0;
}
