#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/settings/SettingDef.h"

// The program-wide settings of both programs: every value, its key below the store's root, its
// type and the default the options dialog shows (other readers pass their own defaults where
// they differ), and the spelling its writer uses where that differs from the readers'.
namespace hx::common {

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
