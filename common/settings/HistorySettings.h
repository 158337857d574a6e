#pragma once

#include <array>

#include "common/settings/SettingDef.h"

// Recent pattern files, newest first, and the shortcut maker's last choice.
namespace hx::common::history {

// Recent pattern files, newest first.
inline constexpr SettingDef kLevel1 = TextSetting(kHistoryKey, "Level1", "");
inline constexpr SettingDef kLevel2 = TextSetting(kHistoryKey, "Level2", "");
inline constexpr SettingDef kLevel3 = TextSetting(kHistoryKey, "Level3", "");
inline constexpr SettingDef kLevel4 = TextSetting(kHistoryKey, "Level4", "");
inline constexpr SettingDef kLevel5 = TextSetting(kHistoryKey, "Level5", "");
// The shortcut maker's last choice.
inline constexpr SettingDef kDeskTop = BoolSetting(kSetupKey, "DeskTop", false);
inline constexpr SettingDef kSendTo = BoolSetting(kSetupKey, "SendTo", false);
inline constexpr SettingDef kStartUp = BoolSetting(kSetupKey, "StartUp", false);

// The recent pattern files, newest first.
inline constexpr std::array<SettingDef, 5> kLevels{kLevel1, kLevel2, kLevel3, kLevel4, kLevel5};

}  // namespace hx::common::history
