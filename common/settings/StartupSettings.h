#pragma once

#include <string>
#include <string_view>

#include "common/settings/SettingDef.h"

// What the main program does when it starts.
namespace hx::common {
class SettingsStore;
}

namespace hx::common::startup {

inline constexpr SettingDef kBoot = BoolSetting(kSettingsKey, "Boot", false);
inline constexpr SettingDef kAutoBackup = BoolSetting(kSettingsKey, "AutoBackup", false);
inline constexpr SettingDef kBootBackup = BoolSetting(kSettingsKey, "BootBackup", false);
inline constexpr SettingDef kRBCnow = BoolSetting(kSettingsKey, "RBCnow", true);
inline constexpr SettingDef kRBCproNow = BoolSetting(kSettingsKey, "RBCproNow", false);
inline constexpr SettingDef kSecurity = BoolSetting(kSettingsKey, "security", false);
inline constexpr SettingDef kBootpatfile = BoolSetting(kSettingsKey, "Bootpatfile", false);
inline constexpr SettingDef kAutoPat = BoolSetting(kSettingsKey, "AutoPat", true);
inline constexpr SettingDef kPatFile =
    TextSetting(kSettingsKey, "PatFile", "Default.hxp").InProgramFolder();
inline constexpr SettingDef kLastpattern = BoolSetting(kSettingsKey, "lastpattern", false);

// The start-up settings of section `Settings`, with the defaults a missing value gives.
struct StartupSettings {
    bool Boot = false, BootBackup = false, AutoBackup = false, RBTproNow = false, Nof = true;
    bool AutoPat = true, AccTime = false, GetCliplog = false, RBCnow = true, RBCproNow = false;
    bool Bootpatfile = false, security = false, lastpattern = false;
    std::string RegH = "0", RegM = "0", PatFile, GetEdtCliplog = "HX2000Clp";
};
// `programFolder` (with its "/") is the folder of the default `PatFile`.
StartupSettings ReadStartupSettings(const SettingsStore& store, std::string_view programFolder);

}  // namespace hx::common::startup
