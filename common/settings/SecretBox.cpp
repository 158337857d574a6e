/*
 * Seals short texts with AES-256-GCM under a 32-byte key held in the file keyFile_, and opens them
 * again. Seal creates the key file on first use when it is missing, but Open never does, so
 * opening before any seal fails with the read's error. A sealed text is kMark followed by the
 * base64 of a 12-byte random nonce, the ciphertext (as long as the plain text) and a 16-byte tag.
 * Key bytes, and the plaintext of a failed open, are wiped before their memory is released.
 */
#include "common/settings/SecretBox.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

#include "common/settings/PrivateFolder.h"
#include "platform/WholeFile.h"

namespace hx::common {

namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

// The key's bytes, wiped when they go out of use.
struct Key {
    unsigned char bytes[kKeySize];
    // The destructor runs on every return path, so early failures leave no key bytes behind.
    ~Key() { OPENSSL_cleanse(bytes, sizeof bytes); }
};

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() {
    return CipherContext(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
}

Status ReadKey(const std::string& path, Key& key) {
    // One byte more than a key, so that a longer file shows.
    char buffer[kKeySize + 1];
    const Result<std::size_t> got = platform::ReadFileStart(path, buffer, sizeof buffer);
    // The file must hold exactly 32 bytes: a shorter or longer file gives EINVAL, and a failed
    // read gives its own status.
    const bool whole = got && *got == kKeySize;
    if (whole) std::copy(buffer, buffer + kKeySize, key.bytes);
    // The buffer is wiped before any return, whatever the outcome.
    OPENSSL_cleanse(buffer, sizeof buffer);
    if (!got) return got.status();
    return whole ? Status::Ok() : Status::Error(EINVAL);
}

// Writes a fresh key beside the key file and links it into place, so that no process ever
// sees a half-written key; when another process made one meanwhile, that one stays.
Status CreateKey(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // No folder is made for a bare file name or for one directly under "/".
    if (slash != std::string::npos && slash > 0) {
        if (Status made = MakePrivateFolder(path.substr(0, slash)); !made) return made;
    }
    Key key;
    if (RAND_bytes(key.bytes, kKeySize) != 1) return Status::Error(EIO);
    return platform::LinkNewFile(
        path, std::string_view(reinterpret_cast<const char*>(key.bytes), kKeySize));
}

std::string EncodeBase64(const std::vector<unsigned char>& bytes) {
    // EVP_EncodeBlock writes 4 characters for every 3 bytes, rounded up, plus a NUL: 28 bytes need
    // 4 × 10 + 1 = 41, and 40 of them are kept.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Strict base64 (no blanks, padding only at the end); empty on any other text.
std::optional<std::vector<unsigned char>> DecodeBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // At most two "=" count as padding; the character check below rejects any "=" that comes
    // before them.
    while (padding < 2 && text[text.size() - 1 - padding] == '=')
        ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        const char c = text[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (!ok) return std::nullopt;
    }
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    const int length =
        EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" decodes to 3 bytes, of which 3 − 2 = 1
    // is kept.
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

}  // namespace

bool SecretBox::IsSealed(std::string_view text) {
    // substr clips to the text's length, so a text shorter than kMark is simply reported as not
    // sealed.
    return text.substr(0, kMark.size()) == kMark;
}

Result<std::string> SecretBox::Seal(std::string_view plain) const {
    Key key;
    Status read = ReadKey(keyFile_, key);
    // Only a missing file leads to creation. The second read then picks up whichever key won the
    // link, even one from another process.
    if (!read && read.error() == ENOENT) {
        if (Status created = CreateKey(keyFile_); !created) return created;
        read = ReadKey(keyFile_, key);
    }
    if (!read) return read;

    // The layout is the nonce, then the ciphertext, which has the plain text's length because GCM
    // adds no padding, then the tag.
    std::vector<unsigned char> sealed(kNonceSize + plain.size() + kTagSize);
    unsigned char* nonce = sealed.data();
    unsigned char* body = nonce + kNonceSize;
    unsigned char* tag = body + plain.size();
    // Each seal uses a fresh nonce, so sealing the same text twice gives different results.
    if (RAND_bytes(nonce, kNonceSize) != 1) return Result<std::string>::Error(EIO);
    const CipherContext context = NewContext();
    int length = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(plain.data());
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.bytes, nonce) != 1 ||
        EVP_EncryptUpdate(context.get(), body, &length, in, static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), body + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1) {
        return Result<std::string>::Error(EIO);
    }
    return std::string(kMark) + EncodeBase64(sealed);
}

Result<std::string> SecretBox::Open(std::string_view sealed) const {
    if (!IsSealed(sealed)) return Result<std::string>::Error(EINVAL);
    const std::optional<std::vector<unsigned char>> bytes =
        DecodeBase64(sealed.substr(kMark.size()));
    // 28 bytes is the smallest sealed form, the form of an empty text; the key file is read only
    // after this check passes.
    if (!bytes || bytes->size() < kNonceSize + kTagSize) return Result<std::string>::Error(EBADMSG);
    Key key;
    if (Status read = ReadKey(keyFile_, key); !read) return read;

    const std::size_t bodySize = bytes->size() - kNonceSize - kTagSize;
    const unsigned char* nonce = bytes->data();
    const unsigned char* body = nonce + kNonceSize;
    std::vector<unsigned char> tag(body + bodySize, body + bodySize + kTagSize);
    std::string plain(bodySize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    const CipherContext context = NewContext();
    int length = 0;
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.bytes, nonce) != 1 ||
        EVP_DecryptUpdate(context.get(), out, &length, body, static_cast<int>(bodySize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out + length, &length) != 1) {
        // A tag mismatch, caused by a different key or an altered text, ends up here, and the
        // partial plaintext is wiped.
        OPENSSL_cleanse(plain.data(), plain.size());
        return Result<std::string>::Error(EBADMSG);
    }
    return plain;
}

}  // namespace hx::common
