#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The program-wide settings of both programs: every value, its key below the store's root, its
// type and the default the options dialog shows (other readers pass their own defaults where
// they differ), and the spelling its writer uses where that differs from the readers'.
namespace hx::common {

// Keys below the store's root. `Window` is both a section and a direct key (other names).
inline constexpr std::string_view kSettingsKey = "Settings";
inline constexpr std::string_view kSmtpKey = "Settings\\Smtp";
inline constexpr std::string_view kSetupKey = "Setup";
inline constexpr std::string_view kWindowKey = "Window";
inline constexpr std::string_view kHistoryKey = "History";
inline constexpr std::string_view kLogWinKey = "logWin";
inline constexpr std::string_view kSqlSettingsKey = "Settings\\Sql";  // the option tool's
inline constexpr std::string_view kSqlWindowKey = "Window\\Sql";      // the option tool's
inline constexpr std::string_view kCipherKey = "Settings\\Cipher";    // cipher-key material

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

// Where the version dialog looks for the version file and which page its address opens, until
// the user sets `UpdateHost` and `HomePage`.
inline constexpr std::string_view kDefaultUpdateHost = "www.zanmaku.com";
inline constexpr std::string_view kDefaultHomePage = "https://www.zanmaku.com/";

// Every setting, grouped by key in the order of the options dialog's pages.
std::span<const SettingDef> ProgramSettings();

// The row of a value (names and keys without regard to case); null when there is none.
const SettingDef* FindSetting(std::string_view key, std::string_view name);

// Whether the value is kept sealed.
bool IsProtectedSetting(std::string_view key, std::string_view name);

// The default as stored text: "1"/"0" for a boolean, decimal for an integer. `programFolder`
// is the program's data folder with its trailing "/".
std::string DefaultText(const SettingDef& def, std::string_view programFolder);

}  // namespace hx::common
