#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The MD5 message digest of RFC 1321.
namespace hx::engine {

struct MD5Context {
    std::uint32_t state[4];
    std::uint32_t countLow;   // bits processed, low word
    std::uint32_t countHigh;  // bits processed, high word
    std::uint8_t buffer[64];  // input not yet forming a whole 64-byte block
};

using MD5Digest = std::array<std::uint8_t, 16>;

void MD5Init(MD5Context& context);
void MD5Update(MD5Context& context, const void* data, std::size_t length);
// Pads, gives the digest and wipes the context.
void MD5Final(MD5Context& context, MD5Digest& digest);

// The digest of the bytes as 32 upper-case hexadecimal digits, first byte first.
std::string MD5HexUpperOfBytes(std::string_view bytes);

}  // namespace hx::engine
