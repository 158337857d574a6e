#include "sqltool/run/ScheduleTick.h"

namespace hx::sqltool {

bool ScheduleTick::Tick(std::time_t now, const ScheduleTime& set,
                        const std::function<DayChoice()>& readDays) {
    std::tm local{};
    localtime_r(&now, &local);
    if (!set.on || local.tm_hour != set.hour || local.tm_min != set.minute) {
        latchedDay_ = -1;
        return false;
    }
    // The latch holds the day it was set on, so the same minute of a later day counts even
    // when no tick came in between (a suspended machine).
    const long day = (local.tm_year + 1900L) * 400L + local.tm_yday;
    if (latchedDay_ == day) return false;
    latchedDay_ = day;
    if (day == lastRunDay_) return false;
    const DayChoice days = readDays();
    if (!days.everyDay && !days.weekdays[(local.tm_wday + 6) % 7]) return false;
    lastRunDay_ = day;
    return true;
}

}  // namespace hx::sqltool
