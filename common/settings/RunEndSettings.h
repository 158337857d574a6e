/*
 * Names five switches and a file path, all kept under kSettingsKey and read together by
 * ReadRunSettings.
 */
#pragma once

#include "common/settings/SettingDef.h"

// What the main program does when a run ends.
namespace hx::common::runend {

inline constexpr SettingDef kPgEnd = BoolSetting(kSettingsKey, "PgEnd", false);
inline constexpr SettingDef kWinLogoff = BoolSetting(kSettingsKey, "WinLogoff", false);
inline constexpr SettingDef kWinEnd = BoolSetting(kSettingsKey, "WinEnd", false);
inline constexpr SettingDef kHardOff = BoolSetting(kSettingsKey, "HardOff", false);
inline constexpr SettingDef kSound = BoolSetting(kSettingsKey, "Sound", false);
// ReadRunSettings passes "" as its fallback, so it never uses this default text.
inline constexpr SettingDef kWavFile =
    TextSetting(kSettingsKey, "WavFile", "ＷＡＶファイルのフルパスを入力");

}  // namespace hx::common::runend
