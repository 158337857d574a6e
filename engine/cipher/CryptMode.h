#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/EngineHost.h"
#include "engine/cipher/BlockCipher.h"
#include "platform/FileSystem.h"
#include "platform/Result.h"

// Modes of operation: chaining, padding of the last block, and whole files in chunks.
namespace hx::engine {

// How the data's last partial block (n bytes, 0 to B-1, p = B - n) is filled.
enum class PaddingMode : std::uint8_t {
    Pkcs5 = 0,        // p bytes of value p; a whole block of B when n = 0
    OneAndZeros = 1,  // 0x80, then p - 1 zeros
    Zeros = 2,        // p zeros
    Spaces = 3,       // p bytes 0x20
    None = 4,         // nothing: the partial block stays as it is, unenciphered
};

class TCrypt_Main {
public:
    // Files go through in chunks of this many bytes, in one reusable buffer.
    static constexpr std::size_t kChunkSize = 8192;

    virtual ~TCrypt_Main() = default;
    TCrypt_Main(const TCrypt_Main&) = delete;
    TCrypt_Main& operator=(const TCrypt_Main&) = delete;

    // One block through the mode; `in` and `out` may coincide.
    virtual void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) = 0;
    virtual void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) = 0;
    // Chaining block := initialisation vector.
    virtual void ResetEncrypt();
    virtual void ResetDecrypt();
    // Encrypting: fills `block` after its `count` data bytes and gives the bytes added.
    // Decrypting: gives the padding bytes found at the end of the last deciphered block
    // (`count` = BlockSize); with Pkcs5 that is the last byte's value. EBADMSG when the block
    // cannot end data of this padding (Pkcs5 whose last byte is 0 or above `count`, or whose
    // padding bytes differ from it; OneAndZeros without its 0x80).
    virtual Result<std::size_t> Pad(std::uint8_t* block, std::size_t count, bool encrypting);

    // The whole blocks of `n` bytes through the mode, in order; gives their byte count.
    // A buffer at a time: the base calls EncryptBlock per block, a mode may hand the run on.
    virtual std::size_t EncryptBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t n);
    virtual std::size_t DecryptBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t n);

    std::size_t BlockSize() const { return cipher_->BlockSize(); }
    // kChunkSize rounded down to whole blocks.
    std::size_t ChunkSize() const { return kChunkSize / BlockSize() * BlockSize(); }
    PaddingMode Padding() const { return padding_; }
    // n with PaddingMode::None, else (n div B + 1) * B.
    std::uint64_t EncryptedSize(std::uint64_t n) const;
    // Copies the `count` bytes of a partial block to `block` and pads it; gives the bytes added.
    std::size_t CopyAndPad(const std::uint8_t* tail, std::size_t count, std::uint8_t* block);

    // All of `n` bytes, padded; `out` must hold EncryptedSize(n). Gives the bytes written.
    std::size_t EncryptFinal(const std::uint8_t* in, std::uint8_t* out, std::size_t n);
    // All of `n` bytes, padding removed; gives the bytes that remain. EBADMSG when the data is
    // not whole blocks or its padding is impossible (more than the data), with `out` then of
    // no use. PaddingMode::None leaves a partial tail block as it is, like encrypting does.
    Result<std::size_t> DecryptFinal(const std::uint8_t* in, std::uint8_t* out, std::size_t n);

    // Whole files, with the file progress, message pumping and cancel of `host`. Gives the
    // bytes written. The input must keep the size it had when opened: a file that shrinks or
    // grows meanwhile fails with EAGAIN, never with a mixed output. A cancel fails with
    // ECANCELED. On any failure the output is incomplete and must be discarded.
    Result<std::uint64_t> EncryptStream(platform::ReadableFile& in, platform::ReplacementFile& out,
                                        EngineHost& host);
    // Also fails with EBADMSG on malformed data, as DecryptFinal.
    Result<std::uint64_t> DecryptStream(platform::ReadableFile& in, platform::ReplacementFile& out,
                                        EngineHost& host);

    void ResetChain();

protected:
    // Keys the cipher with `key` and keeps min(BlockSize, iv.size()) bytes of the vector.
    TCrypt_Main(std::span<const std::uint8_t> key, std::unique_ptr<TCipher_Main> cipher,
                PaddingMode padding, std::span<const std::uint8_t> iv);

    TCipher_Main& cipher() { return *cipher_; }
    std::vector<std::uint8_t>& chain() { return chain_; }

private:
    Result<std::size_t> StripPadding(std::uint8_t* data, std::size_t n);

    PaddingMode padding_;
    std::unique_ptr<TCipher_Main> cipher_;
    std::vector<std::uint8_t> iv_;
    std::vector<std::uint8_t> chain_;
};

// A mode object of type `Mode` keyed with the bytes of `keyText`.
template <class Mode>
std::unique_ptr<Mode> CreateWithKey(std::string_view keyText, std::unique_ptr<TCipher_Main> cipher,
                                    PaddingMode padding, std::span<const std::uint8_t> iv) {
    const auto* key = reinterpret_cast<const std::uint8_t*>(keyText.data());
    return std::make_unique<Mode>(std::span(key, keyText.size()), std::move(cipher), padding, iv);
}

}  // namespace hx::engine
