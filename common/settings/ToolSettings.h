#pragma once

#include "common/settings/SettingDef.h"

// The unneeded-file deletion tool and the clipboard history.
namespace hx::common::usertools {

inline constexpr SettingDef kBlRecycle = BoolSetting(kSettingsKey, "BlRecycle", true);
inline constexpr SettingDef kBlRecycleLog = BoolSetting(kSettingsKey, "BlRecycleLog", false);
inline constexpr SettingDef kBlRecycleDlg = BoolSetting(kSettingsKey, "BlRecycleDlg", true);
inline constexpr SettingDef kRecycleLogName =
    TextSetting(kSettingsKey, "RecycleLogName", "DelFile");
inline constexpr SettingDef kGetClip = BoolSetting(kSettingsKey, "GetClip", false);
inline constexpr SettingDef kGetCliplog = BoolSetting(kSettingsKey, "GetCliplog", false);
inline constexpr SettingDef kGetEdtCliplog =
    TextSetting(kSettingsKey, "GetEdtCliplog", "HX2000Clp");

}  // namespace hx::common::usertools
