/*
 * Defines the main program's remaining options in section `Settings` as constant definitions. Each
 * one pairs the section key, the stored name, the value's kind and the default a missing value
 * has. The program table in ProgramSettings.cpp lists all of them.
 */
#pragma once

#include "common/settings/SettingDef.h"

// The main program's other choices and its read buffer.
namespace hx::common::behaviour {

inline constexpr SettingDef kBeforeDelChk = BoolSetting(kSettingsKey, "BeforeDelChk", true);
inline constexpr SettingDef kDigChk = BoolSetting(kSettingsKey, "DigChk", true);
inline constexpr SettingDef kSuccession = BoolSetting(kSettingsKey, "Succession", false);
inline constexpr SettingDef kNewPatOpt = BoolSetting(kSettingsKey, "NewPatOpt", false);
inline constexpr SettingDef kFileSizeH = BoolSetting(kSettingsKey, "FileSizeH", true);
// ReadActivationSettings and ReadCloseSettings pass their own default of true for this value, so
// this false default does not reach them.
inline constexpr SettingDef kBootAnim = BoolSetting(kSettingsKey, "BootAnim", false);
inline constexpr SettingDef kBootAnimALPHA = BoolSetting(kSettingsKey, "BootAnim_ALPHA", true);
inline constexpr SettingDef kAppMax = BoolSetting(kSettingsKey, "AppMax", false);
inline constexpr SettingDef kPatsavechk = BoolSetting(kSettingsKey, "Patsavechk", false);
// A file-dialog filter: the description and the pattern are separated by "|", and a trailing "|"
// ends the pair.
inline constexpr SettingDef kMask =
    TextSetting(kSettingsKey, "Mask", "すべてのファイル (*.*)|*.*|");
inline constexpr SettingDef kInidir = TextSetting(kSettingsKey, "Inidir", "");
// Read buffer.
inline constexpr SettingDef kBuffFlg = BoolSetting(kSettingsKey, "Buff_flg", false);
// The default is kept as the text "0", and ReadActivationSettings reads it as text.
inline constexpr SettingDef kBuffIDX = NumberSetting(kSettingsKey, "Buff_IDX", "0");

}  // namespace hx::common::behaviour
