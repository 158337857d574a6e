#pragma once

#include <cstdint>
#include <string>

// The fixed material that extends a primary key into the cipher key. Every encrypted backup
// depends on these values: they may move to the settings store, but never change.
namespace hx::engine {

class CipherKeyMaterial {
public:
    virtual ~CipherKeyMaterial() = default;
    virtual std::string KeyText() const = 0;  // UTF-8; hashed over its CP932 bytes
    virtual std::int64_t KeyNumber1() const = 0;
    virtual std::int64_t KeyNumber2() const = 0;
};

// The values built into the program; the defaults of any other source.
class BuiltInCipherKeyMaterial : public CipherKeyMaterial {
public:
    std::string KeyText() const override;
    std::int64_t KeyNumber1() const override;
    std::int64_t KeyNumber2() const override;
};

const CipherKeyMaterial& BuiltInKeyMaterial();

}  // namespace hx::engine
