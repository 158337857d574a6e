/*
 * Turns text into upper-case hexadecimal MD5 strings and joins them into the cipher key text.
 */
#include "engine/cipher/CipherKey.h"

#include <cerrno>

#include "engine/cipher/Md5.h"
#include "platform/Cp932.h"

namespace hx::engine {

Result<std::string> MD5HexUpper(std::string_view text) {
    // The digest is over the CP932 bytes, not the UTF-8 input, so the same password must give the
    // same bytes everywhere.
    std::optional<std::string> bytes = platform::Utf8ToCp932(text);
    if (!bytes) return Result<std::string>::Error(EILSEQ);
    return MD5HexUpperOfBytes(*bytes);
}

Result<std::string> DeriveCipherKey(std::string_view primaryKey,
                                    const CipherKeyMaterial& material) {
    // Built each time from the material, never kept as finished text.
    Result<std::string> textPiece = MD5HexUpper(material.KeyText());
    if (!textPiece) return textPiece;
    std::string key(primaryKey);
    key += *textPiece;
    // std::to_string gives plain decimal text, with a leading minus sign for a negative number.
    key += MD5HexUpperOfBytes(std::to_string(material.KeyNumber1()));
    // 32 + 32 + 16 digits give the 80 that follow a 32-digit primary key, 112 characters in all.
    key += MD5HexUpperOfBytes(std::to_string(material.KeyNumber2())).substr(0, 16);
    return key;
}

}  // namespace hx::engine
