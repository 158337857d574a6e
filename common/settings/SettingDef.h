#pragma once

#include <cstdint>
#include <string_view>

// One value of the store as its readers and writers name it: the key below the store's root,
// the value's name, its type and its default. Each value is spelled once, in the group header
// that holds it (ScheduleSettings.h, MailSettings.h, ...); ProgramSettings lists them all.
namespace hx::common {

// Keys below the store's root. `Window` is both a section and a direct key (other names).
inline constexpr std::string_view kRootKey = {};  // the store's root itself
inline constexpr std::string_view kSettingsKey = "Settings";
inline constexpr std::string_view kSmtpKey = "Settings\\Smtp";
inline constexpr std::string_view kSetupKey = "Setup";
inline constexpr std::string_view kWindowKey = "Window";
inline constexpr std::string_view kHistoryKey = "History";
inline constexpr std::string_view kLogWinKey = "logWin";
inline constexpr std::string_view kSqlSettingsKey = "Settings\\Sql";  // the option tool's
inline constexpr std::string_view kSqlWindowKey = "Window\\Sql";      // the option tool's
inline constexpr std::string_view kCipherKey = "Settings\\Cipher";    // cipher-key material

// The maker's key, whose product keys the earlier products kept their settings in.
inline constexpr std::string_view kMakerRoot = "Software\\Zanmaku";
inline constexpr std::string_view kOlderProductKeys[] = {"Hozonix95", "Hozonix98"};

enum class SettingType {
    Text,           // section text
    Number,         // section text holding a decimal integer
    Boolean,        // section text "1" (on) or "0" (off)
    DirectInteger,  // 32-bit integer of a direct key
    DirectText,     // text of a direct key
};

struct SettingDef {
    std::string_view key;
    std::string_view name;  // the spelling its readers ask for
    SettingType type;
    std::string_view text = {};       // default of Text, Number and DirectText
    std::int64_t number = 0;          // default of Boolean (0 or 1) and DirectInteger
    bool hasDefault = true;           // false: the reader of the group keeps what its window shows
    std::string_view writtenAs = {};  // the writer's spelling, where it differs from `name`
    bool isProtected = false;         // kept sealed (SecretBox)
    bool inProgramFolder = false;     // the default is the program's folder followed by `text`

    constexpr SettingDef WrittenAs(std::string_view spelling) const {
        SettingDef def = *this;
        def.writtenAs = spelling;
        return def;
    }
    constexpr SettingDef Protected() const {
        SettingDef def = *this;
        def.isProtected = true;
        return def;
    }
    constexpr SettingDef InProgramFolder() const {
        SettingDef def = *this;
        def.inProgramFolder = true;
        return def;
    }
};

constexpr SettingDef BoolSetting(std::string_view key, std::string_view name, bool on) {
    return {key, name, SettingType::Boolean, {}, on ? 1 : 0};
}
constexpr SettingDef TextSetting(std::string_view key, std::string_view name,
                                 std::string_view text) {
    return {key, name, SettingType::Text, text};
}
constexpr SettingDef NumberSetting(std::string_view key, std::string_view name,
                                   std::string_view text) {
    return {key, name, SettingType::Number, text};
}
constexpr SettingDef DwordSetting(std::string_view key, std::string_view name, std::int64_t value) {
    return {key, name, SettingType::DirectInteger, {}, value};
}
// A direct integer whose reader falls back to what its window shows (a form's design place).
constexpr SettingDef PlaceSetting(std::string_view key, std::string_view name) {
    return {key, name, SettingType::DirectInteger, {}, 0, false};
}
constexpr SettingDef DirectTextSetting(std::string_view key, std::string_view name,
                                       std::string_view text) {
    return {key, name, SettingType::DirectText, text};
}

// The name a writer stores the value under.
constexpr std::string_view WrittenName(const SettingDef& def) {
    return def.writtenAs.empty() ? def.name : def.writtenAs;
}

}  // namespace hx::common
