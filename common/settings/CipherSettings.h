#pragma once

#include "common/settings/SettingDef.h"

// Encryption: the default key and the fixed material of the cipher-key derivation.
namespace hx::common::cipher {

inline constexpr SettingDef kCryptkey = BoolSetting(kSettingsKey, "cryptkey", false);
inline constexpr SettingDef kEncFirstkey =
    TextSetting(kSettingsKey, "enc_firstkey", "").Protected();
// The fixed material of the cipher-key derivation; the defaults are the values built into
// the engine (engine/cipher/CipherKeyMaterial.cpp) and must stay equal to them. The
// numbers are 64-bit decimal texts, so they are texts here, not 32-bit numbers.
inline constexpr SettingDef kKeyText = TextSetting(kCipherKey, "KeyText", "HX2000/BfKey#1");
inline constexpr SettingDef kKeyNumber1 =
    TextSetting(kCipherKey, "KeyNumber1", "6184730293851047213");
inline constexpr SettingDef kKeyNumber2 =
    TextSetting(kCipherKey, "KeyNumber2", "3920571846209385761");

}  // namespace hx::common::cipher
