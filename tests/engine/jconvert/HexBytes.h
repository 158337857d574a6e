#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace hx::test {

// Bytes written as hexadecimal pairs, spaces allowed between them: "1B 24 42".
inline std::string Hex(std::string_view hex) {
    std::string bytes;
    std::string digits;
    for (char c : hex) {
        if (c != ' ') {
            digits += c;
        }
        if (digits.size() == 2) {
            bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    return bytes;
}

// The inverse of Hex, so that failures show bytes in the form the cases are written in.
inline std::string ToHex(std::string_view bytes) {
    std::string hex;
    for (unsigned char c : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, hex.empty() ? "%02X" : " %02X", c);
        hex += pair;
    }
    return hex;
}

}  // namespace hx::test
