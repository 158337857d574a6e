#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/settings/SettingDef.h"
#include "common/settings/StoredSecret.h"
#include "platform/Result.h"

// The option tool's window (direct key) and its schedule.
namespace hx::common {
class SettingsStore;
}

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

// Every value above as the option tool's window shows them.
struct SqlToolSettings {
    std::array<std::int32_t, 4> columns{100, 80, 130, 70};  // the list's first four columns
    std::int32_t top = 405;
    std::int32_t height = 0;
    std::int32_t left = 430;
    std::int32_t width = 0;
    std::string login;
    StoredSecret password;  // unreadable: kept as stored, never handed to the client
    std::string client;     // the SQL client program's path
    std::string customer;   // the customer name of the customer backup

    bool scheduleOn = false;        // "AccTime"
    int hourPosition = 0;           // "RegH" as a number: the hour control
    int minutePosition = 0;         // "RegM" as a number: the minute control
    std::string hourText = "0";     // the schedule's own hour text
    std::string minuteText = "00";  // the schedule's own minute text, at least two characters
    bool everyDay = false;
    bool weekly = false;
    std::array<bool, 7> weekdays{};  // Monday first
    bool startHidden = false;        // "Tray"
};

// Reads every value over the defaults in `settings`. The integers of "Window\Sql" are read in
// order and the first missing or damaged one ends them; the four texts are read on their own,
// so a damaged integer never makes the next save empty the login, password, client path or
// customer name. Nothing is written.
SqlToolSettings LoadSqlToolSettings(const SettingsStore& store, SqlToolSettings settings);

// Writes every value in one locked step, so another program writing at the same time loses
// nothing and sees either none or all of them. The password is written sealed; one that could
// not be read is left as it is stored.
Status SaveSqlToolSettings(SettingsStore& store, const SqlToolSettings& settings);

}  // namespace hx::common::optiontool
