#pragma once

#include <cstddef>
#include <cstdint>

// Base of the block ciphers the modes of operation run on.
namespace hx::engine {

class TCipher_Main {
public:
    virtual ~TCipher_Main() = default;

    virtual std::size_t BlockSize() const = 0;
    // Key schedule over `length` key bytes.
    virtual void Init(const std::uint8_t* key, std::size_t length);
    // One block in the cipher's internal form (see LoadBlock); `in` and `out` may coincide.
    virtual void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const = 0;
    virtual void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const = 0;
    // Internal block form to bytes, and back; the base form is the bytes themselves.
    virtual void StoreBlock(const std::uint8_t* from, std::uint8_t* to) const;
    virtual void LoadBlock(const std::uint8_t* from, std::uint8_t* to) const;

    // Cipher-block chaining over `blocks` whole blocks of bytes; `chain` holds the previous
    // cipher block (the vector at the start) and is advanced. `in` and `out` may coincide.
    // A buffer at a time, so a cipher can keep its rounds inline instead of paying a call
    // per block; the base goes block by block.
    virtual void EncryptChained(std::uint8_t* chain, const std::uint8_t* in, std::uint8_t* out,
                                std::size_t blocks) const;
    virtual void DecryptChained(std::uint8_t* chain, const std::uint8_t* in, std::uint8_t* out,
                                std::size_t blocks) const;
};

// One block of bytes through the cipher: load, encipher (or decipher), store.
void EncryptBlockVia(const TCipher_Main& cipher, const std::uint8_t* in, std::uint8_t* out);
void DecryptBlockVia(const TCipher_Main& cipher, const std::uint8_t* in, std::uint8_t* out);

// target[i] ^= source[i] for `count` bytes.
void XorBytes(std::uint8_t* target, const std::uint8_t* source, std::size_t count);

}  // namespace hx::engine
