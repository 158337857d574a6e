#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hx::common {

// A decimal integer written the strict way: an optional sign and digits, nothing else (no
// blanks, no "$" or "0x" hexadecimal), within 32 bits. Leading zeros are allowed ("05" is 5).
std::optional<std::int32_t> ParseDecimalInt32(std::string_view text);

}  // namespace hx::common
