/*
 * Holds the built-in public key and checks detached Ed25519 signatures with OpenSSL's one-shot
 * verify: the raw key becomes an EVP_PKEY, a verify context is initialised without a digest, and
 * the whole message is verified in one call.
 */
#include "tools/update/UpdateSignature.h"

#include <openssl/evp.h>

#include <memory>

namespace hx::tools {

const UpdateKey& MakerUpdateKey() {
    static constexpr UpdateKey kKey = {
        0x3d, 0xc4, 0x2a, 0x9d, 0x9e, 0x93, 0x54, 0x09, 0x3d, 0xb5, 0x29,
        0x73, 0xd1, 0x4d, 0x6c, 0x30, 0x48, 0x5f, 0xa6, 0x85, 0xd7, 0x4e,
        0x08, 0xff, 0x60, 0x0c, 0x98, 0x2b, 0x9f, 0xed, 0x34, 0xcd,
    };
    return kKey;
}

bool SignatureMatches(const UpdateKey& key, std::span<const unsigned char> data,
                      std::span<const unsigned char> signature) {
    // Ed25519 signatures are always 64 bytes, so any other length fails before OpenSSL is touched.
    if (signature.size() != 64) return false;
    // Both handles are freed by their deleters on every return below.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()),
        EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    if (!pkey || !context) return false;
    // Ed25519 hashes the message itself: no digest is named.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    // Only a result of exactly 1 matches; 0 and negative error codes both count as failure.
    return EVP_DigestVerify(context.get(), signature.data(), signature.size(), data.data(),
                            data.size()) == 1;
}

}  // namespace hx::tools
