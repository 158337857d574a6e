#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace hx::common {
class SettingsStore;
}

namespace hx::mainwin::run {

// The days of the time-of-day run: every day, or the weekdays checked (Monday first).
struct ScheduleDays {
    bool everyDay = false;           // EDays
    std::array<bool, 7> weekdays{};  // Mon, Tue, Wed, Thu, Fri, Sat, Sun

    // `dayOfWeek` as Qt counts it: Monday 1 ... Sunday 7.
    bool Matches(int dayOfWeek) const;
};
ScheduleDays ReadScheduleDays(const common::SettingsStore& store);

// What the schedule report shows.
struct ScheduleReportInput {
    bool intervalArmed = false;    // the interval timer runs
    std::int32_t interval = 10;    // TimeCnt, in minutes
    std::int32_t minuteCount = 0;  // minutes counted since arming or the last run
    bool clockRunOn = false;       // AccTime
    ScheduleDays days;
    QString clockRunTime;  // RegH + ":" + RegM as stored
};

// The lines the schedule report appends to the result pane.
QStringList ScheduleReportLines(const ScheduleReportInput& input);

}  // namespace hx::mainwin::run
