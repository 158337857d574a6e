/*
 * Appends each change to changes_ in call order and returns *this so calls chain; nothing touches
 * the store until the list is applied in one locked step. Integers and booleans become section
 * texts, while a direct integer keeps its bits in dword.
 */
#include "common/settings/SettingsChanges.h"

namespace hx::common {

SettingsChanges& SettingsChanges::WriteText(std::string_view key, std::string_view name,
                                            std::string_view text) {
    changes_.push_back({Kind::Text, std::string(key), std::string(name), std::string(text)});
    return *this;
}

SettingsChanges& SettingsChanges::WriteInteger(std::string_view key, std::string_view name,
                                               std::int32_t value) {
    return WriteText(key, name, std::to_string(value));
}

SettingsChanges& SettingsChanges::WriteBool(std::string_view key, std::string_view name,
                                            bool value) {
    return WriteText(key, name, value ? "1" : "0");
}

SettingsChanges& SettingsChanges::WriteDirectInteger(std::string_view key, std::string_view name,
                                                     std::int32_t value) {
    // The cast keeps the bits: -1 is stored as 0xFFFFFFFF, and DirectKey::ReadInteger reads it
    // back as -1.
    changes_.push_back(
        {Kind::Dword, std::string(key), std::string(name), {}, static_cast<std::uint32_t>(value)});
    return *this;
}

SettingsChanges& SettingsChanges::DeleteKeyKeeping(std::string_view key, std::string_view kept) {
    // The kept key rides in the text field, since a deletion has no name or value of its own.
    changes_.push_back({Kind::DeleteKeyKeeping, std::string(key), {}, std::string(kept)});
    return *this;
}

SettingsChanges& SettingsChanges::DeleteKey(std::string_view key) {
    changes_.push_back({Kind::DeleteKey, std::string(key), {}, {}});
    return *this;
}

}  // namespace hx::common
