/*
 * Builds the fixed initialisation vector and a Blowfish CBC cipher with PKCS #5 padding.
 */
#include "engine/cipher/FileCipher.h"

#include "engine/cipher/BlowFish.h"

namespace hx::engine {
namespace {

// Chosen once; every encrypted backup depends on them.
constexpr std::uint32_t kVectorHigh = 0x7C4E91A3;
constexpr std::uint32_t kVectorLow = 0x2B58D60F;

}  // namespace

std::array<std::uint8_t, 8> FileCipherVector() {
    std::array<std::uint8_t, 8> vector{};
    for (int i = 0; i < 4; ++i) {
        // Each word goes most significant byte first: i = 0 shifts by 24, so byte 0 is the high
        // word's top byte and byte 3 its lowest.
        vector[i] = static_cast<std::uint8_t>(kVectorHigh >> (24 - 8 * i));
        vector[4 + i] = static_cast<std::uint8_t>(kVectorLow >> (24 - 8 * i));
    }
    return vector;
}

std::unique_ptr<TCrypt_CBC_MODE> CreateFileCipher(Engine& engine) {
    const auto vector = FileCipherVector();
    // The key text's bytes are used as they are.
    return CreateWithKey<TCrypt_CBC_MODE>(
        engine.state().CurrentCipherKey, std::make_unique<TBlowFish>(), PaddingMode::Pkcs5, vector);
}

}  // namespace hx::engine
