/*
 * Supplies the cipher key text and two key numbers from the settings store. Each value falls back
 * to the matching value of the built-in key material.
 */
#include "mainwin/run/SettingsKeyMaterial.h"

#include <charconv>

#include "common/settings/CipherSettings.h"
#include "common/settings/SettingsStore.h"

namespace hx::mainwin::run {

std::string SettingsKeyMaterial::KeyText() const {
    return store_.ReadText(common::cipher::kKeyText, engine::BuiltInKeyMaterial().KeyText());
}

std::int64_t SettingsKeyMaterial::KeyNumber1() const {
    return Number(common::cipher::kKeyNumber1, engine::BuiltInKeyMaterial().KeyNumber1());
}

std::int64_t SettingsKeyMaterial::KeyNumber2() const {
    return Number(common::cipher::kKeyNumber2, engine::BuiltInKeyMaterial().KeyNumber2());
}

std::int64_t SettingsKeyMaterial::Number(const common::SettingDef& setting,
                                         std::int64_t builtIn) const {
    std::string text = store_.ReadText(setting, std::to_string(builtIn));
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one decimal number in range. "12x" stops early, an empty text parses
    // nothing, and an out-of-range value sets the error, so each of these gives the built-in
    // value.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return builtIn;
    return value;
}

}  // namespace hx::mainwin::run
