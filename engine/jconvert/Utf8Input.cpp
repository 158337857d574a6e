/*
 * Converts UTF-8 text by first narrowing it to code page 932, then handing the result to the
 * Japanese-code and MIME-header encoders.
 */
#include "engine/jconvert/Utf8Input.h"

#include "engine/jconvert/MimeHeader.h"
#include "platform/Cp932.h"

namespace hx::engine::jconvert {

std::string ConvertUtf8ToJapaneseCode(std::string_view utf8, JapaneseCode target) {
    return ConvertJapaneseCode(platform::Utf8ToCp932Lossy(utf8), target);
}

std::string EncodeMimeHeaderFromUtf8(std::string_view utf8) {
    return EncodeMimeHeader(platform::Utf8ToCp932Lossy(utf8));
}

}  // namespace hx::engine::jconvert
