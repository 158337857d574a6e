#pragma once

#include "common/settings/SettingDef.h"

// The main window's look: the source list's style, the notification area and the view
// commands' choices.
namespace hx::common::view {

// Look of the source list.
inline constexpr SettingDef kBackStyle1 = BoolSetting(kSettingsKey, "BackStyle1", false);
inline constexpr SettingDef kBackStyle2 = BoolSetting(kSettingsKey, "BackStyle2", true);
inline constexpr SettingDef kBackStyle3 = BoolSetting(kSettingsKey, "BackStyle3", false);
inline constexpr SettingDef kBackStyle4 = BoolSetting(kSettingsKey, "BackStyle4", false);
inline constexpr SettingDef kBackStyle5 = BoolSetting(kSettingsKey, "BackStyle5", false);
// Notification area.
inline constexpr SettingDef kNof = BoolSetting(kSettingsKey, "Nof", true);
inline constexpr SettingDef kAnim = BoolSetting(kSettingsKey, "Anim", false);
inline constexpr SettingDef kTrayHint = BoolSetting(kSettingsKey, "TrayHint", true);
inline constexpr SettingDef kTrayHintError = BoolSetting(kSettingsKey, "TrayHintError", false);
// The main window's view commands.
inline constexpr SettingDef kProgress = BoolSetting(kSettingsKey, "Progress", true);
inline constexpr SettingDef kToolBar = BoolSetting(kSettingsKey, "ToolBar", true);
inline constexpr SettingDef kToolBarCap = BoolSetting(kSettingsKey, "ToolBar_Cap", true);
inline constexpr SettingDef kToolBarGra = BoolSetting(kSettingsKey, "ToolBar_gra", true);
inline constexpr SettingDef kStatusBar = BoolSetting(kSettingsKey, "StatusBar", true);
inline constexpr SettingDef kFreeDisk = NumberSetting(kSettingsKey, "FreeDisk", "1");

}  // namespace hx::common::view
