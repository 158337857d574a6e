/*
 * Each call hands the cipher the mode's chain buffer, which stays as the cipher leaves it between
 * calls until ResetEncrypt or ResetDecrypt copies the vector back, so consecutive calls continue
 * one chain.
 */
#include "engine/cipher/CbcMode.h"

namespace hx::engine {

// A single block is a run of one: the chaining lives in the cipher alone.
void TCrypt_CBC_MODE::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) {
    cipher().EncryptChained(chain().data(), in, out, 1);
}

void TCrypt_CBC_MODE::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) {
    cipher().DecryptChained(chain().data(), in, out, 1);
}

std::size_t TCrypt_CBC_MODE::EncryptBlocks(const std::uint8_t* in, std::uint8_t* out,
                                           std::size_t n) {
    // Only whole blocks are taken: with 8-byte blocks and n = 20, two blocks go through and 16 is
    // returned, leaving the last 4 bytes for the caller.
    const std::size_t blocks = n / BlockSize();
    cipher().EncryptChained(chain().data(), in, out, blocks);
    return blocks * BlockSize();
}

std::size_t TCrypt_CBC_MODE::DecryptBlocks(const std::uint8_t* in, std::uint8_t* out,
                                           std::size_t n) {
    // A trailing partial block is left unread, as in EncryptBlocks.
    const std::size_t blocks = n / BlockSize();
    cipher().DecryptChained(chain().data(), in, out, blocks);
    return blocks * BlockSize();
}

}  // namespace hx::engine
