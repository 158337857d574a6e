#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Result.h"

namespace hx::common {
class SettingsStore;
}

// The option tool's settings: its window (direct key "Window\Sql") and its schedule (section
// "Settings\Sql").
namespace hx::sqltool {

struct SqlToolSettings {
    std::array<std::int32_t, 4> columns{100, 80, 130, 70};  // the list's first four columns
    std::int32_t top = 405;
    std::int32_t height = 0;
    std::int32_t left = 430;
    std::int32_t width = 0;
    std::string login;
    std::string password;
    std::string client;    // the SQL client program's path
    std::string customer;  // the customer name of the customer backup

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
SqlToolSettings LoadSqlToolSettings(const common::SettingsStore& store, SqlToolSettings settings);

// Writes every value in one locked step, so another program writing at the same time loses
// nothing and sees either none or all of them. The password is written sealed.
Status SaveSqlToolSettings(common::SettingsStore& store, const SqlToolSettings& settings);

}  // namespace hx::sqltool
