/*
 * Default block-cipher behaviour: blocks kept in byte form, a key schedule that does nothing, and
 * cipher-block chaining done one block at a time through the load-cipher-store helpers. A derived
 * cipher may replace any of these with faster forms.
 */
#include "engine/cipher/BlockCipher.h"

#include <cstring>
#include <vector>

namespace hx::engine {

void TCipher_Main::Init(const std::uint8_t*, std::size_t) {}

void TCipher_Main::StoreBlock(const std::uint8_t* from, std::uint8_t* to) const {
    std::memmove(to, from, BlockSize());
}

void TCipher_Main::LoadBlock(const std::uint8_t* from, std::uint8_t* to) const {
    std::memmove(to, from, BlockSize());
}

void TCipher_Main::EncryptChained(std::uint8_t* chain, const std::uint8_t* in, std::uint8_t* out,
                                  std::size_t blocks) const {
    const std::size_t size = BlockSize();
    for (std::size_t i = 0; i < blocks; ++i, in += size, out += size) {
        XorBytes(chain, in, size);
        // Enciphering in place leaves the new cipher block in chain, which is both this block's
        // output and the feedback for the next block.
        EncryptBlockVia(*this, chain, chain);
        std::memmove(out, chain, size);
    }
}

void TCipher_Main::DecryptChained(std::uint8_t* chain, const std::uint8_t* in, std::uint8_t* out,
                                  std::size_t blocks) const {
    const std::size_t size = BlockSize();
    std::vector<std::uint8_t> saved(size);
    for (std::size_t i = 0; i < blocks; ++i, in += size, out += size) {
        // The cipher block is saved first because in and out may coincide. After decrypting, the
        // saved block becomes the chain for the next block.
        std::memcpy(saved.data(), in, size);
        DecryptBlockVia(*this, in, out);
        XorBytes(out, chain, size);
        std::memcpy(chain, saved.data(), size);
    }
}

void EncryptBlockVia(const TCipher_Main& cipher, const std::uint8_t* in, std::uint8_t* out) {
    // The block is in the cipher's internal form only between load and store, so callers always
    // see bytes.
    cipher.LoadBlock(in, out);
    cipher.EncryptBlock(out, out);
    cipher.StoreBlock(out, out);
}

void DecryptBlockVia(const TCipher_Main& cipher, const std::uint8_t* in, std::uint8_t* out) {
    cipher.LoadBlock(in, out);
    cipher.DecryptBlock(out, out);
    cipher.StoreBlock(out, out);
}

void XorBytes(std::uint8_t* target, const std::uint8_t* source, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        target[i] ^= source[i];
}

}  // namespace hx::engine
