#pragma once

#include <array>

#include "common/settings/SettingDef.h"

// The option tool's window (direct key) and its schedule.
namespace hx::common::optiontool {

// The option tool's window (direct key), read in this order.
inline constexpr SettingDef kColumn0 = DwordSetting(kSqlWindowKey, "Column(0)", 100);
inline constexpr SettingDef kColumn1 = DwordSetting(kSqlWindowKey, "Column(1)", 80);
inline constexpr SettingDef kColumn2 = DwordSetting(kSqlWindowKey, "Column(2)", 130);
inline constexpr SettingDef kColumn3 = DwordSetting(kSqlWindowKey, "Column(3)", 70);
inline constexpr SettingDef kSqlToolTop = PlaceSetting(kSqlWindowKey, "SqlToolTop");
inline constexpr SettingDef kSqlToolHeight = PlaceSetting(kSqlWindowKey, "SqlToolHeight");
inline constexpr SettingDef kSqlToolLeft = PlaceSetting(kSqlWindowKey, "SqlToolLeft");
inline constexpr SettingDef kSqlToolWidth = PlaceSetting(kSqlWindowKey, "SqlToolWidth");
inline constexpr SettingDef kUserName = DirectTextSetting(kSqlWindowKey, "User_name", "");
inline constexpr SettingDef kUserPass =
    DirectTextSetting(kSqlWindowKey, "User_pass", "").Protected();
inline constexpr SettingDef kUserIsql = DirectTextSetting(kSqlWindowKey, "User_isql", "");
inline constexpr SettingDef kUserKokyuku = DirectTextSetting(kSqlWindowKey, "User_kokyuku", "");
// The option tool's schedule.
inline constexpr SettingDef kAccTime = BoolSetting(kSqlSettingsKey, "AccTime", false);
inline constexpr SettingDef kRegH = NumberSetting(kSqlSettingsKey, "RegH", "0");
inline constexpr SettingDef kRegM = NumberSetting(kSqlSettingsKey, "RegM", "0");
inline constexpr SettingDef kEDays = BoolSetting(kSqlSettingsKey, "EDays", false);
inline constexpr SettingDef kWeek = BoolSetting(kSqlSettingsKey, "week", false);
inline constexpr SettingDef kMon = BoolSetting(kSqlSettingsKey, "Mon", false);
inline constexpr SettingDef kTue = BoolSetting(kSqlSettingsKey, "Tue", false);
inline constexpr SettingDef kWed = BoolSetting(kSqlSettingsKey, "Wed", false);
inline constexpr SettingDef kThu = BoolSetting(kSqlSettingsKey, "Thu", false);
inline constexpr SettingDef kFri = BoolSetting(kSqlSettingsKey, "Fri", false);
inline constexpr SettingDef kSat = BoolSetting(kSqlSettingsKey, "Sat", false);
inline constexpr SettingDef kSun = BoolSetting(kSqlSettingsKey, "Sun", false);
inline constexpr SettingDef kTray = BoolSetting(kSqlSettingsKey, "Tray", false);

// The days of a weekly run, Monday first.
inline constexpr std::array<SettingDef, 7> kWeekdays{kMon, kTue, kWed, kThu, kFri, kSat, kSun};

// The database list's first four columns.
inline constexpr std::array<SettingDef, 4> kColumns{kColumn0, kColumn1, kColumn2, kColumn3};

}  // namespace hx::common::optiontool
