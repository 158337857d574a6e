#pragma once

#include "engine/cipher/CryptMode.h"

namespace hx::engine {

// Cipher-block chaining: each plain block is XORed with the previous cipher block (the
// vector for the first) before it is enciphered.
class TCrypt_CBC_MODE final : public TCrypt_Main {
public:
    TCrypt_CBC_MODE(std::span<const std::uint8_t> key, std::unique_ptr<TCipher_Main> cipher,
                    PaddingMode padding, std::span<const std::uint8_t> iv)
        : TCrypt_Main(key, std::move(cipher), padding, iv) {}

    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) override;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) override;
    std::size_t EncryptBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t n) override;
    std::size_t DecryptBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t n) override;
};

}  // namespace hx::engine
