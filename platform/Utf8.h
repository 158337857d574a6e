#pragma once

#include <cstddef>
#include <string_view>

// UTF-8 checks shared by the display escaping, the code conversion and the text files.
namespace hx::platform {

// The length (1 to 4) of the well-formed UTF-8 sequence that starts at `pos`, or 0 when the
// bytes there are not one (stray continuation byte, overlong form, surrogate, value above
// U+10FFFF, or a sequence cut short).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

bool IsValidUtf8(std::string_view text);

}  // namespace hx::platform
