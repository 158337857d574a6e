#include "platform/FileTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace hx::platform {

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian), without the time zone rules.
long DaysFromCivil(int year, int month, int day) {
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

Status SetModificationTime(const std::string& path, const timespec& mtime) {
    const timespec times[2] = {{0, UTIME_OMIT}, mtime};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 ? Status::Ok() : Status::Error(errno);
}

Status SetModificationTimeFd(int fd, const timespec& mtime) {
    const timespec times[2] = {{0, UTIME_OMIT}, mtime};
    return futimens(fd, times) == 0 ? Status::Ok() : Status::Error(errno);
}

std::uint32_t PackDosDateTime(const timespec& t) {
    return PackDosDateTime(t.tv_sec);
}

std::uint32_t PackDosDateTime(std::time_t t) {
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    const int year = local.tm_year + 1900;
    if (year < 1980 || year > 2107) return 0;
    // A leap second (tm_sec 60) still fits the 5-bit field as 30.
    return static_cast<std::uint32_t>(year - 1980) << 25 |
           static_cast<std::uint32_t>(local.tm_mon + 1) << 21 |
           static_cast<std::uint32_t>(local.tm_mday) << 16 |
           static_cast<std::uint32_t>(local.tm_hour) << 11 |
           static_cast<std::uint32_t>(local.tm_min) << 5 |
           static_cast<std::uint32_t>(local.tm_sec / 2);
}

bool UnpackDosDateTime(std::uint32_t packed, std::tm& out) {
    const int year = static_cast<int>(packed >> 25) + 1980;
    const int month = static_cast<int>(packed >> 21 & 0x0F);
    const int day = static_cast<int>(packed >> 16 & 0x1F);
    const int hour = static_cast<int>(packed >> 11 & 0x1F);
    const int minute = static_cast<int>(packed >> 5 & 0x3F);
    const int second = static_cast<int>(packed & 0x1F) * 2;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
    out = std::tm{};
    out.tm_year = year - 1900;
    out.tm_mon = month - 1;
    out.tm_mday = day;
    out.tm_hour = hour;
    out.tm_min = minute;
    out.tm_sec = second;
    // Weekday and day of the year come from the calendar alone: mktime could move the fields
    // of a local time that falls into a daylight-saving gap.
    const long days = DaysFromCivil(year, month, day);
    out.tm_wday = static_cast<int>((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
    out.tm_yday = static_cast<int>(days - DaysFromCivil(year, 1, 1));
    out.tm_isdst = -1;
    return true;
}

}  // namespace hx::platform
