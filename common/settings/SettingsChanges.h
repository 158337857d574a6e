#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/SettingDef.h"
#include "common/settings/StoredSecret.h"

// Changes to the store made in one locked step, in order: a window's group of values, or
// every value of a dialog. Keys are paths below the store's root.
namespace hx::common {

class SettingsChanges {
public:
    enum class Kind { Text, Dword, DeleteKey, DeleteKeyKeeping };
    struct Change {
        Kind kind;
        std::string key;
        std::string name;
        std::string text;
        std::uint32_t dword = 0;
    };

    // A text value; the same for a section and a direct key.
    SettingsChanges& WriteText(std::string_view key, std::string_view name, std::string_view text);
    // A section integer, stored as its decimal text.
    SettingsChanges& WriteInteger(std::string_view key, std::string_view name, std::int32_t value);
    // A section boolean, stored as "1" or "0".
    SettingsChanges& WriteBool(std::string_view key, std::string_view name, bool value);
    // A 32-bit integer value of a direct key.
    SettingsChanges& WriteDirectInteger(std::string_view key, std::string_view name,
                                        std::int32_t value);
    // The same for one value of a group header, under its writer's spelling.
    SettingsChanges& WriteText(const SettingDef& setting, std::string_view text) {
        return WriteText(setting.key, WrittenName(setting), text);
    }
    SettingsChanges& WriteInteger(const SettingDef& setting, std::int32_t value) {
        return WriteInteger(setting.key, WrittenName(setting), value);
    }
    SettingsChanges& WriteBool(const SettingDef& setting, bool value) {
        return WriteBool(setting.key, WrittenName(setting), value);
    }
    // A protected value: nothing for an unreadable secret, whose stored text stays as it is.
    SettingsChanges& WriteSecret(const SettingDef& setting, const StoredSecret& secret) {
        if (!secret.readable()) return *this;
        return WriteText(setting, secret.plain());
    }
    SettingsChanges& WriteDirectInteger(const SettingDef& setting, std::int32_t value) {
        return WriteDirectInteger(setting.key, WrittenName(setting), value);
    }
    // The key with every value and key below it; a missing key is no error.
    SettingsChanges& DeleteKey(std::string_view key);
    // The same, except `kept` (a key below it) with its values and the keys below it.
    SettingsChanges& DeleteKeyKeeping(std::string_view key, std::string_view kept);

    bool empty() const { return changes_.empty(); }
    const std::vector<Change>& changes() const { return changes_; }

private:
    std::vector<Change> changes_;
};

}  // namespace hx::common
