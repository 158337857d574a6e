#pragma once

#include <string>
#include <string_view>

#include "platform/Result.h"

// Secrets at rest: a text sealed with AES-256-GCM under a random 32-byte key of this user,
// kept in a key file of mode 0600 created on first use. A sealed text reads
// "hxprot1:" + base64(nonce | ciphertext | tag); a text without that mark is an older plain one.
// It keeps secrets from other local users and from a glance at the file, not from someone who
// holds both the key file and the text (a copy of the home folder carries both).
namespace hx::common {

class SecretBox {
public:
    static constexpr std::string_view kMark = "hxprot1:";
    static constexpr const char* kKeyFileName = "protect.key";

    explicit SecretBox(std::string keyFile) : keyFile_(std::move(keyFile)) {}

    const std::string& keyFile() const { return keyFile_; }

    // Whether the text carries the mark of a sealed text.
    static bool IsSealed(std::string_view text);

    // The sealed form of `plain`. Creates the key file when there is none; fails when it
    // cannot, or when the key file there is not a key (EINVAL): a secret is never left plain
    // because the key is unusable.
    Result<std::string> Seal(std::string_view plain) const;

    // The plain text of a sealed text. ENOENT without a key file; EBADMSG when the text was
    // sealed under another key or was changed; EINVAL when it is not a sealed text at all.
    Result<std::string> Open(std::string_view sealed) const;

private:
    std::string keyFile_;
};

}  // namespace hx::common
