#include "engine/cipher/CbcMode.h"

#include <cstring>

namespace hx::engine {

void TCrypt_CBC_MODE::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) {
    const std::size_t size = BlockSize();
    XorBytes(chain().data(), in, size);
    EncryptBlockVia(cipher(), chain().data(), chain().data());
    std::memmove(out, chain().data(), size);
}

void TCrypt_CBC_MODE::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) {
    const std::size_t size = BlockSize();
    std::memcpy(saved().data(), in, size);
    DecryptBlockVia(cipher(), in, out);
    XorBytes(out, chain().data(), size);
    std::memcpy(chain().data(), saved().data(), size);
}

std::size_t TCrypt_CBC_MODE::EncryptBlocks(const std::uint8_t* in, std::uint8_t* out,
                                           std::size_t n) {
    const std::size_t blocks = n / BlockSize();
    cipher().EncryptChained(chain().data(), in, out, blocks);
    return blocks * BlockSize();
}

std::size_t TCrypt_CBC_MODE::DecryptBlocks(const std::uint8_t* in, std::uint8_t* out,
                                           std::size_t n) {
    const std::size_t blocks = n / BlockSize();
    cipher().DecryptChained(chain().data(), in, out, blocks);
    return blocks * BlockSize();
}

}  // namespace hx::engine
