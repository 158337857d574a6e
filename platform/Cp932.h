#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversion between UTF-8 and code page 932 (through iconv's "CP932", whose 0x5C is the
// backslash; "SHIFT_JIS" would turn it into a yen sign).
namespace hx::platform {

// Empty when the text holds a character CP932 cannot represent, or is not valid UTF-8. A
// character the conversion maps one way only ("¥" to 0x5C, "‾" to 0x7E, U+301C to 0x8160)
// counts as not representable, since it would read back as another character.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// Every character CP932 cannot represent (as above) and every invalid byte becomes "?".
std::string Utf8ToCp932Lossy(std::string_view utf8);

// Empty when the bytes are not valid CP932.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

}  // namespace hx::platform
