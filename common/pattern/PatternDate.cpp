/*
 * Converts, formats and parses the local date of a date exclusion. Parsing reads digits and
 * separators by hand, with a position the helpers advance. It then checks the ranges and the
 * month's real length, so a text yields either a whole valid date or nothing.
 */
#include "common/pattern/PatternDate.h"

#include <cstdio>

namespace hx::common {

namespace {

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 is a leap year and 1900 is not, so 1900/2/29 fails parsing.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads 1 to `maxDigits` decimal digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, int& value) {
    int digits = 0;
    value = 0;
    // Stops at `maxDigits`, so in "20245/1/1" the year reads 2024 and the following '5' fails the
    // '/' check.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

LocalDateTime LocalFromTimeT(std::time_t t) {
    std::tm parts{};
    localtime_r(&t, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

std::time_t ToTimeT(const LocalDateTime& value) {
    std::tm parts{};
    parts.tm_year = value.year - 1900;
    parts.tm_mon = value.month - 1;
    parts.tm_mday = value.day;
    parts.tm_hour = value.hour;
    parts.tm_min = value.minute;
    parts.tm_sec = value.second;
    // -1 lets mktime decide whether summer time applies to that local time.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

LocalDateTime LocalNow() {
    return LocalFromTimeT(std::time(nullptr));
}

std::string FormatShortDate(const LocalDateTime& value) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", value.year, value.month, value.day);
    return text;
}

std::string FormatGeneralDateTime(const LocalDateTime& value) {
    std::string text = FormatShortDate(value);
    if (value.HasTimeOfDay()) {
        char time[32];
        // The hour is not padded, so 9:05 in the morning shows as " 9:05:00".
        std::snprintf(time, sizeof time, " %d:%02d:%02d", value.hour, value.minute, value.second);
        text += time;
    }
    return text;
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
    LocalDateTime value;
    std::size_t pos = 0;
    if (!ReadNumber(text, pos, 4, value.year) || !Expect(text, pos, '/') ||
        !ReadNumber(text, pos, 2, value.month) || !Expect(text, pos, '/') ||
        !ReadNumber(text, pos, 2, value.day)) {
        return std::nullopt;
    }
    // Anything after the day must be a blank and a time; seconds are optional and stay 0 when
    // absent, e.g. "2024/1/5 7:30" gives 7:30:00.
    if (pos < text.size()) {
        if (!Expect(text, pos, ' ') || !ReadNumber(text, pos, 2, value.hour) ||
            !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, value.minute)) {
            return std::nullopt;
        }
        if (pos < text.size() &&
            (!Expect(text, pos, ':') || !ReadNumber(text, pos, 2, value.second))) {
            return std::nullopt;
        }
        // Rejects trailing text such as "7:30:00x".
        if (pos != text.size()) return std::nullopt;
    }
    // The digit counts already bound the numbers, so only the ranges remain: 2023/2/29, 24:00 and
    // year 0 are all rejected.
    if (value.year < 1 || value.month < 1 || value.month > 12 || value.day < 1 ||
        value.day > DaysInMonth(value.year, value.month) || value.hour > 23 || value.minute > 59 ||
        value.second > 59) {
        return std::nullopt;
    }
    return value;
}

}  // namespace hx::common
