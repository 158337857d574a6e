#pragma once

#include <string>
#include <utility>

// A password or key as the programs hold it after reading it from where it is kept sealed:
// its plain text, or, when the sealed text did not open under this user's key (another
// account's file, a lost or replaced key file), that sealed text alone. An unreadable secret
// is not an empty one: it has no plain text to use, and whoever writes it back puts the sealed
// text back as it was, so the secret opens again once the right key is there.
namespace hx::common {

class StoredSecret {
public:
    StoredSecret() = default;
    // A readable secret, made from its plain text without ceremony; "" is no secret at all.
    StoredSecret(std::string plain) : plain_(std::move(plain)) {}
    StoredSecret(const char* plain) : plain_(plain) {}

    // The secret whose stored sealed text `sealed` did not open.
    static StoredSecret Unreadable(std::string sealed) {
        StoredSecret secret;
        secret.sealed_ = std::move(sealed);
        return secret;
    }

    bool readable() const { return sealed_.empty(); }
    // The plain text; empty for an unreadable secret, which must not be used as this.
    const std::string& plain() const { return plain_; }
    // The stored text that did not open; empty for a readable secret.
    const std::string& unreadableText() const { return sealed_; }

    bool operator==(const StoredSecret&) const = default;

private:
    std::string plain_;
    std::string sealed_;
};

// What an editor gives back that showed `before` by its plain text (an unreadable secret as
// an empty field) and now holds `typed`: an unreadable secret left empty stays as it was.
inline StoredSecret EditedSecret(const StoredSecret& before, std::string typed) {
    if (!before.readable() && typed.empty()) return before;
    return typed;
}

}  // namespace hx::common
