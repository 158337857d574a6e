// Encrypted files that are damaged or made with another key: decryption must refuse them or
// give data that encrypts back to exactly the input, and never read or write out of bounds.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/cipher/BlowFish.h"
#include "engine/cipher/CbcMode.h"
#include "engine/cipher/FileCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hx::engine;
    // Keyed once: the key schedule would cost more than the input.
    static const auto mode = CreateWithKey<TCrypt_CBC_MODE>(
        "fuzzing key text", std::make_unique<TBlowFish>(), PaddingMode::Pkcs5, FileCipherVector());
    std::vector<std::uint8_t> buffer(data, data + size);
    mode->ResetDecrypt();
    auto plain = mode->DecryptFinal(buffer.data(), buffer.data(), size);
    if (!plain) return 0;
    if (*plain > size) __builtin_trap();
    std::vector<std::uint8_t> back(mode->EncryptedSize(*plain));
    mode->ResetEncrypt();
    const std::size_t written = mode->EncryptFinal(buffer.data(), back.data(), *plain);
    // Only what the encryption writes passes the padding check, so it must come back whole.
    if (written != size || std::memcmp(back.data(), data, size) != 0) __builtin_trap();
    return 0;
}
