/*
 * Checks entry texts for C0 control bytes and DEL.
 */
#include "sqltool/DatabaseEntry.h"

#include <algorithm>

namespace hx::sqltool {

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Every byte of a multibyte UTF-8 character is 0x80 or above.
        return byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace hx::sqltool
