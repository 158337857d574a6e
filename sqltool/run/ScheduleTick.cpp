#include "sqltool/run/ScheduleTick.h"

namespace hx::sqltool {

bool ScheduleTick::Tick(std::time_t now, const ScheduleTime& set,
                        const std::function<DayChoice()>& readDays) {
    std::tm local{};
    localtime_r(&now, &local);
    if (!set.on || local.tm_hour != set.hour || local.tm_min != set.minute) {
        latched_ = -1;
        return false;
    }
    // The latch holds the day and minute it was set in, so the same minute of a later day, or
    // another set minute, counts even when no tick came in between (a suspended machine).
    const long day = (local.tm_year + 1900L) * 400L + local.tm_yday;
    const std::size_t minute = static_cast<std::size_t>(local.tm_hour * 60 + local.tm_min);
    const long latch = day * 24 * 60 + static_cast<long>(minute);
    if (latched_ == latch) return false;
    latched_ = latch;
    if (day != runDay_) {
        runDay_ = day;
        runMinutes_.reset();
    }
    if (runMinutes_.test(minute)) return false;
    const DayChoice days = readDays();
    if (!days.everyDay && !days.weekdays[(local.tm_wday + 6) % 7]) return false;
    runMinutes_.set(minute);
    return true;
}

}  // namespace hx::sqltool
