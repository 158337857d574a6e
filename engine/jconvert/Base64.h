#pragma once

#include <string>
#include <string_view>

namespace hx::engine::jconvert {

// Standard Base64 (RFC 2045 alphabet, "=" padding) without line breaks: 4 * ceil(n / 3)
// characters for n bytes.
std::string Base64Encode(std::string_view bytes);

}  // namespace hx::engine::jconvert
