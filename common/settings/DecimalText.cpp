/*
 * Parses a strict signed decimal that fits in 32 bits, or gives no value.
 */
#include "common/settings/DecimalText.h"

#include <charconv>

namespace hx::common {

std::optional<std::int32_t> ParseDecimalInt32(std::string_view text) {
    // from_chars takes "-" but not "+"; both signs are decimal.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Only one sign is allowed, so "+-5" is refused after the "+" is removed.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Empty text, an out-of-range value such as "2147483648", and trailing characters such as
    // "12a" or " 1" all give no value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace hx::common
