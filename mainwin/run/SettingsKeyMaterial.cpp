#include "mainwin/run/SettingsKeyMaterial.h"

#include <charconv>

#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsStore.h"

namespace hx::mainwin::run {

std::string SettingsKeyMaterial::KeyText() const {
    return store_.ReadText(common::kCipherKey, "KeyText", engine::BuiltInKeyMaterial().KeyText());
}

std::int64_t SettingsKeyMaterial::KeyNumber1() const {
    return Number("KeyNumber1", engine::BuiltInKeyMaterial().KeyNumber1());
}

std::int64_t SettingsKeyMaterial::KeyNumber2() const {
    return Number("KeyNumber2", engine::BuiltInKeyMaterial().KeyNumber2());
}

std::int64_t SettingsKeyMaterial::Number(std::string_view name, std::int64_t builtIn) const {
    std::string text = store_.ReadText(common::kCipherKey, name, std::to_string(builtIn));
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return builtIn;
    return value;
}

}  // namespace hx::mainwin::run
