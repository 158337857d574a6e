#pragma once

#include "common/settings/SettingDef.h"
#include "engine/cipher/CipherKeyMaterial.h"

namespace hx::common {
class SettingsStore;
}

namespace hx::mainwin::run {

// The cipher-key material as the settings store holds it (section Settings\Cipher: KeyText,
// KeyNumber1, KeyNumber2, the numbers as decimal text); a value that is missing or not a
// 64-bit decimal number gives the built-in value.
class SettingsKeyMaterial : public engine::CipherKeyMaterial {
public:
    explicit SettingsKeyMaterial(const common::SettingsStore& store) : store_(store) {}
    std::string KeyText() const override;
    std::int64_t KeyNumber1() const override;
    std::int64_t KeyNumber2() const override;

private:
    std::int64_t Number(const common::SettingDef& setting, std::int64_t builtIn) const;
    const common::SettingsStore& store_;
};

}  // namespace hx::mainwin::run
