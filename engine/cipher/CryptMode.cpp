#include "engine/cipher/CryptMode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace hx::engine {

TCrypt_Main::TCrypt_Main(std::span<const std::uint8_t> key, std::unique_ptr<TCipher_Main> cipher,
                         PaddingMode padding, std::span<const std::uint8_t> iv)
    : padding_(padding), cipher_(std::move(cipher)) {
    cipher_->Init(key.data(), key.size());
    const std::size_t size = cipher_->BlockSize();
    iv_.assign(size, 0);
    std::copy_n(iv.begin(), std::min(size, iv.size()), iv_.begin());
    chain_ = iv_;
}

void TCrypt_Main::ResetChain() {
    chain_ = iv_;
}
void TCrypt_Main::ResetEncrypt() {
    ResetChain();
}
void TCrypt_Main::ResetDecrypt() {
    ResetChain();
}

Result<std::size_t> TCrypt_Main::Pad(std::uint8_t* block, std::size_t count, bool encrypting) {
    if (encrypting) {
        const std::size_t added = BlockSize() - count;
        switch (padding_) {
            case PaddingMode::Pkcs5:
                std::memset(block + count, static_cast<int>(added), added);
                return added;
            case PaddingMode::OneAndZeros:
                block[count] = 0x80;
                std::memset(block + count + 1, 0, added - 1);
                return added;
            case PaddingMode::Zeros:
                std::memset(block + count, 0, added);
                return added;
            case PaddingMode::Spaces:
                std::memset(block + count, 0x20, added);
                return added;
            case PaddingMode::None:
                return std::size_t{0};
        }
        return std::size_t{0};
    }

    auto trailing = [&](std::uint8_t value) {
        std::size_t i = count;
        while (i > 0 && block[i - 1] == value)
            --i;
        return count - i;
    };
    switch (padding_) {
        case PaddingMode::Pkcs5: {
            // Strict: a wrong key or a damaged file ends in padding that rarely passes (about
            // 1 in 256), and a copy that fails here never replaces a good one.
            const std::size_t value = count > 0 ? block[count - 1] : 0;
            if (value == 0 || value > count || trailing(block[count - 1]) < value) {
                return Result<std::size_t>::Error(EBADMSG);
            }
            return value;
        }
        case PaddingMode::OneAndZeros: {
            const std::size_t zeros = trailing(0);
            if (zeros == count || block[count - zeros - 1] != 0x80) {
                return Result<std::size_t>::Error(EBADMSG);
            }
            return zeros + 1;
        }
        case PaddingMode::Zeros:
            return trailing(0);
        case PaddingMode::Spaces:
            return trailing(0x20);
        case PaddingMode::None:
            return std::size_t{0};
    }
    return std::size_t{0};
}

std::size_t TCrypt_Main::EncryptBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t n) {
    const std::size_t size = BlockSize();
    const std::size_t done = n / size * size;
    for (std::size_t i = 0; i < done; i += size)
        EncryptBlock(in + i, out + i);
    return done;
}

std::size_t TCrypt_Main::DecryptBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t n) {
    const std::size_t size = BlockSize();
    const std::size_t done = n / size * size;
    for (std::size_t i = 0; i < done; i += size)
        DecryptBlock(in + i, out + i);
    return done;
}

std::uint64_t TCrypt_Main::EncryptedSize(std::uint64_t n) const {
    if (padding_ == PaddingMode::None) return n;
    const std::uint64_t size = BlockSize();
    return (n / size + 1) * size;
}

std::size_t TCrypt_Main::CopyAndPad(const std::uint8_t* tail, std::size_t count,
                                    std::uint8_t* block) {
    // An empty tail may come from an empty buffer, whose pointer may be null.
    if (count != 0) std::memmove(block, tail, count);
    // Padding for encryption cannot fail.
    return *Pad(block, count, true);
}

std::size_t TCrypt_Main::EncryptFinal(const std::uint8_t* in, std::uint8_t* out, std::size_t n) {
    const std::size_t done = EncryptBlocks(in, out, n);
    if (padding_ == PaddingMode::None) {
        if (n != done) std::memmove(out + done, in + done, n - done);
        return n;
    }
    CopyAndPad(in + done, n - done, out + done);
    EncryptBlock(out + done, out + done);
    return done + BlockSize();
}

Result<std::size_t> TCrypt_Main::DecryptFinal(const std::uint8_t* in, std::uint8_t* out,
                                              std::size_t n) {
    if (padding_ == PaddingMode::None) {
        const std::size_t done = DecryptBlocks(in, out, n);
        if (n != done) std::memmove(out + done, in + done, n - done);
        return n;
    }
    if (n % BlockSize() != 0) return Result<std::size_t>::Error(EBADMSG);
    return StripPadding(out, DecryptBlocks(in, out, n));
}

// Data ending in padding that claims more bytes than there are was not made by EncryptFinal
// with this mode: a damaged file or a wrong key, and nothing sensible can be written.
Result<std::size_t> TCrypt_Main::StripPadding(std::uint8_t* data, std::size_t n) {
    // Padding always adds at least one block: no data at all is a cut file, not an empty one.
    if (n == 0) return Result<std::size_t>::Error(EBADMSG);
    Result<std::size_t> padding = Pad(data + n - BlockSize(), BlockSize(), false);
    if (!padding) return padding;
    if (*padding > n) return Result<std::size_t>::Error(EBADMSG);
    return n - *padding;
}

}  // namespace hx::engine
