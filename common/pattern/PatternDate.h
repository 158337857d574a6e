#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The date of a pattern's date exclusion: a local date and time of day, written in the fixed
// Japanese short-date form "yyyy/MM/dd" whatever the process locale, so a pattern file reads
// the same under every locale.
namespace hx::common {

struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool HasTimeOfDay() const { return hour != 0 || minute != 0 || second != 0; }
    LocalDateTime DateOnly() const { return {year, month, day, 0, 0, 0}; }
    bool operator==(const LocalDateTime&) const = default;
};

LocalDateTime LocalFromTimeT(std::time_t t);
std::time_t ToTimeT(const LocalDateTime& value);  // a time the clock skips maps as mktime does
LocalDateTime LocalNow();

// "yyyy/MM/dd".
std::string FormatShortDate(const LocalDateTime& value);

// The short date, followed by " H:mm:ss" only when the time of day is not 0:00:00.
std::string FormatGeneralDateTime(const LocalDateTime& value);

// Reads "y/M/d", optionally followed by a blank and "H:mm" or "H:mm:ss"; empty when the text is
// not such a date or names a day that does not exist.
std::optional<LocalDateTime> ParseDateTime(std::string_view text);

}  // namespace hx::common
