#pragma once

#include <string>
#include <string_view>

#include "engine/cipher/CipherKeyMaterial.h"
#include "platform/Result.h"

// Passwords become primary keys, primary keys become the cipher key text of Blowfish.
namespace hx::engine {

// The MD5 digest of the text's CP932 bytes as 32 upper-case hexadecimal digits: the primary
// key of a password. EILSEQ when the text holds a character CP932 cannot represent: such a
// password has no defined bytes, and replacing the character would let different passwords
// give the same key.
Result<std::string> MD5HexUpper(std::string_view text);

// The primary key followed by 80 hexadecimal digits made from the fixed material: the MD5 of
// the key text, the MD5 of the first number's decimal text and the first 16 digits of the MD5
// of the second's. The cipher uses the first 72 characters. EILSEQ only when the material's
// text cannot be represented in CP932.
Result<std::string> DeriveCipherKey(std::string_view primaryKey,
                                    const CipherKeyMaterial& material = BuiltInKeyMaterial());

}  // namespace hx::engine
