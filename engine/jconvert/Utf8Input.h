#pragma once

#include <string>
#include <string_view>

#include "engine/jconvert/JapaneseCode.h"

// Entry points for callers that hold UTF-8: the text goes to code page 932 first, each character
// it cannot hold becoming "?".
namespace hx::engine::jconvert {

std::string ConvertUtf8ToJapaneseCode(std::string_view utf8, JapaneseCode target);
std::string EncodeMimeHeaderFromUtf8(std::string_view utf8);

}  // namespace hx::engine::jconvert
