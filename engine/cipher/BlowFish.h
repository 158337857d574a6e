#pragma once

#include <cstdint>

#include "engine/cipher/BlockCipher.h"

// The Blowfish cipher: 64-bit blocks, 16 rounds, the standard tables and key schedule.
// A block's eight bytes load as two 32-bit words, each with its first byte most significant,
// so the published test vectors hold.
namespace hx::engine {

class TBlowFish final : public TCipher_Main {
public:
    static constexpr std::size_t kBlockSize = 8;
    // Key bytes beyond these have no effect: the 18 P-array words take 72 of them.
    static constexpr std::size_t kMaxKeyBytes = 72;

    // The standard initial tables, as with an empty key.
    TBlowFish();

    std::size_t BlockSize() const override { return kBlockSize; }
    // The key bytes are taken cyclically; an empty key leaves the initial P-array as it is.
    void Init(const std::uint8_t* key, std::size_t length) override;
    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const override;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const override;
    void StoreBlock(const std::uint8_t* from, std::uint8_t* to) const override;
    void LoadBlock(const std::uint8_t* from, std::uint8_t* to) const override;
    void EncryptChained(std::uint8_t* chain, const std::uint8_t* in, std::uint8_t* out,
                        std::size_t blocks) const override;
    void DecryptChained(std::uint8_t* chain, const std::uint8_t* in, std::uint8_t* out,
                        std::size_t blocks) const override;

    struct Schedule {
        std::uint32_t P[18];
        std::uint32_t S[4][256];
    };

private:
    Schedule k_;
};

}  // namespace hx::engine
