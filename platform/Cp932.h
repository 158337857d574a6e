#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversion between UTF-8 and code page 932 (through iconv's "CP932", whose 0x5C is the
// backslash; "SHIFT_JIS" would turn it into a yen sign).
namespace hx::platform {

// Empty when the text holds a character CP932 cannot represent, or is not valid UTF-8.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// Every character CP932 cannot represent (and every invalid byte) becomes "?".
std::string Utf8ToCp932Lossy(std::string_view utf8);

// Empty when the bytes are not valid CP932.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

}  // namespace hx::platform
