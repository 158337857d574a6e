#pragma once

#include <string>
#include <string_view>

#include "common/settings/SecretBox.h"
#include "platform/Result.h"

// How pattern files protect the share passwords and primary keys they hold. The real sealer is
// the user's SecretBox; tests that need files byte for byte give one whose output is fixed.
namespace hx::common {

class SecretSealer {
public:
    virtual ~SecretSealer() = default;
    // The sealed text; it carries SecretBox's mark ("hxprot1:").
    virtual Result<std::string> Seal(std::string_view plain) const = 0;
    // The plain text of a sealed one; an error when it does not open.
    virtual Result<std::string> Open(std::string_view sealed) const = 0;
};

class SecretBoxSealer : public SecretSealer {
public:
    explicit SecretBoxSealer(const SecretBox& box) : box_(box) {}
    Result<std::string> Seal(std::string_view plain) const override { return box_.Seal(plain); }
    Result<std::string> Open(std::string_view sealed) const override { return box_.Open(sealed); }

private:
    const SecretBox& box_;
};

// Whether a stored value is a sealed one; any other value is an older plain one.
inline bool IsSealedValue(std::string_view text) {
    return SecretBox::IsSealed(text);
}

}  // namespace hx::common
