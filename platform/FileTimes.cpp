#include "platform/FileTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>

namespace hx::platform {

Status SetModificationTime(const std::string& path, const timespec& mtime) {
    const timespec times[2] = {{0, UTIME_OMIT}, mtime};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 ? Status::Ok() : Status::Error(errno);
}

Status SetModificationTimeFd(int fd, const timespec& mtime) {
    const timespec times[2] = {{0, UTIME_OMIT}, mtime};
    return futimens(fd, times) == 0 ? Status::Ok() : Status::Error(errno);
}

Status SetFileTimesFd(int fd, const timespec& atime, const timespec& mtime) {
    const timespec times[2] = {atime, mtime};
    if (futimens(fd, times) != 0) return Status::Error(errno);
    struct stat st;
    if (fstat(fd, &st) != 0) return Status::Error(errno);
    // By whole seconds first: far-off times do not fit a count of nanoseconds.
    const long long seconds = static_cast<long long>(st.st_mtim.tv_sec) - mtime.tv_sec;
    if (seconds > kKeptTimeSlackSeconds || seconds < -kKeptTimeSlackSeconds)
        return Status::Error(EOPNOTSUPP);
    const long long apart = seconds * 1000000000LL + (st.st_mtim.tv_nsec - mtime.tv_nsec);
    const long long slack = kKeptTimeSlackSeconds * 1000000000LL;
    return apart < slack && apart > -slack ? Status::Ok() : Status::Error(EOPNOTSUPP);
}

std::uint32_t PackDosDateTime(const timespec& t) {
    return PackDosDateTime(t.tv_sec);
}

std::uint32_t PackDosDateTime(std::time_t t) {
    std::tm local{};
    // A moment too far out for a calendar year is past one end or the other.
    if (!localtime_r(&t, &local)) return t < 0 ? kFirstDosDateTime : kLastDosDateTime;
    if (!InDosDateRange(local))
        return local.tm_year < 1980 - 1900 ? kFirstDosDateTime : kLastDosDateTime;
    const int year = local.tm_year + 1900;
    // A leap second (tm_sec 60) still fits the 5-bit field as 30.
    return static_cast<std::uint32_t>(year - 1980) << 25 |
           static_cast<std::uint32_t>(local.tm_mon + 1) << 21 |
           static_cast<std::uint32_t>(local.tm_mday) << 16 |
           static_cast<std::uint32_t>(local.tm_hour) << 11 |
           static_cast<std::uint32_t>(local.tm_min) << 5 |
           static_cast<std::uint32_t>(local.tm_sec / 2);
}

bool InDosDateRange(const std::tm& local) {
    return local.tm_year >= 1980 - 1900 && local.tm_year <= 2107 - 1900;
}

bool UnpackDosDateTime(std::uint32_t packed, std::tm& out) {
    const int year = static_cast<int>(packed >> 25) + 1980;
    const unsigned month = packed >> 21 & 0x0F;
    const unsigned day = packed >> 16 & 0x1F;
    const int hour = static_cast<int>(packed >> 11 & 0x1F);
    const int minute = static_cast<int>(packed >> 5 & 0x3F);
    const int second = static_cast<int>(packed & 0x1F) * 2;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    if (!date.ok()) return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
    out = std::tm{};
    out.tm_year = year - 1900;
    out.tm_mon = static_cast<int>(month) - 1;
    out.tm_mday = static_cast<int>(day);
    out.tm_hour = hour;
    out.tm_min = minute;
    out.tm_sec = second;
    // Weekday and day of the year come from the calendar alone: mktime could move the fields
    // of a local time that falls into a daylight-saving gap.
    const std::chrono::sys_days days{date};
    out.tm_wday = static_cast<int>(std::chrono::weekday{days}.c_encoding());
    out.tm_yday = static_cast<int>(
        (days - std::chrono::sys_days{date.year() / std::chrono::January / 1}).count());
    out.tm_isdst = -1;
    return true;
}

}  // namespace hx::platform
