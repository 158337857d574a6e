#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/Engine.h"
#include "engine/cipher/CbcMode.h"

// The cipher of encrypted backup files: Blowfish in CBC mode with PKCS #5 padding and a fixed
// initialisation vector, keyed with the cipher key text. The file is the bare cipher text,
// (n div 8 + 1) * 8 bytes for n plain bytes, with no header and no stored vector.
namespace hx::engine {

// The same for every file and every build: files are deciphered with no other record of it.
std::array<std::uint8_t, 8> FileCipherVector();

// A new cipher keyed with the engine's CurrentCipherKey.
std::unique_ptr<TCrypt_CBC_MODE> CreateFileCipher(Engine& engine);

}  // namespace hx::engine
