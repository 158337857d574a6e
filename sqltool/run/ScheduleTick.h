#pragma once

#include <array>
#include <bitset>
#include <ctime>
#include <functional>

// The schedule of the option tool: once a day, at a set hour and minute, every day or on
// chosen weekdays.
namespace hx::sqltool {

struct DayChoice {
    bool everyDay = false;
    std::array<bool, 7> weekdays{};  // Monday first
};

struct ScheduleTime {
    bool on = false;
    int hour = 0;
    int minute = 0;
};

// Called once a second; says when the scheduled run is due. It is due in the first tick of
// the set minute on a chosen day, and that set minute is not due again that day: a minute met
// twice (a clock set back) runs once, while a time newly set later that day runs at its
// minute. A run that could not start is not made up later.
class ScheduleTick {
public:
    // `readDays` is asked only when the set minute has come.
    bool Tick(std::time_t now, const ScheduleTime& set, const std::function<DayChoice()>& readDays);

private:
    long latched_ = -1;  // the day and minute, while the set minute lasts
    long runDay_ = -1;
    std::bitset<24 * 60> runMinutes_;  // the set minutes that were due on `runDay_`
};

}  // namespace hx::sqltool
