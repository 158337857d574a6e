#pragma once

#include "common/settings/SettingDef.h"

// What the main program does when it starts.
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

}  // namespace hx::common::startup
