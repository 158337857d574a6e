/*
 * Declares the rows for automatic runs, all under kSettingsKey. Number rows carry their defaults
 * as the text the store holds.
 */
#pragma once

#include <array>

#include "common/settings/SettingDef.h"

// The main program's automatic runs: by interval or at a time of day.
namespace hx::common::schedule {

inline constexpr SettingDef kTimeCnt = NumberSetting(kSettingsKey, "TimeCnt", "10");
inline constexpr SettingDef kRBTnow = BoolSetting(kSettingsKey, "RBTnow", true);
inline constexpr SettingDef kRBTproNow = BoolSetting(kSettingsKey, "RBTproNow", false);
inline constexpr SettingDef kAccTime = BoolSetting(kSettingsKey, "AccTime", false);
inline constexpr SettingDef kRegH = NumberSetting(kSettingsKey, "RegH", "0");
inline constexpr SettingDef kRegM = NumberSetting(
    kSettingsKey, "RegM", "0");  // the options dialog stores a one-digit minute as "05"
inline constexpr SettingDef kEDays = BoolSetting(kSettingsKey, "EDays", true);
inline constexpr SettingDef kWeek = BoolSetting(kSettingsKey, "week", false);
inline constexpr SettingDef kMon = BoolSetting(kSettingsKey, "Mon", false);
inline constexpr SettingDef kTue = BoolSetting(kSettingsKey, "Tue", false);
inline constexpr SettingDef kWed = BoolSetting(kSettingsKey, "Wed", false);
inline constexpr SettingDef kThu = BoolSetting(kSettingsKey, "Thu", false);
inline constexpr SettingDef kFri = BoolSetting(kSettingsKey, "Fri", false);
inline constexpr SettingDef kSat = BoolSetting(kSettingsKey, "Sat", false);
inline constexpr SettingDef kSun = BoolSetting(kSettingsKey, "Sun", false);
// WrittenAs records the writer's spelling, "RBTNow2". Because names match without regard to case,
// readers of "RBTnow2" find the same value, and the store keeps whichever spelling it saw first.
inline constexpr SettingDef kRBTnow2 =
    BoolSetting(kSettingsKey, "RBTnow2", true).WrittenAs("RBTNow2");
inline constexpr SettingDef kRBTProNow2 =
    BoolSetting(kSettingsKey, "RBTProNow2", false).WrittenAs("RBTproNow2");

// The days of a weekly run, Monday first.
inline constexpr std::array<SettingDef, 7> kWeekdays{kMon, kTue, kWed, kThu, kFri, kSat, kSun};

}  // namespace hx::common::schedule
