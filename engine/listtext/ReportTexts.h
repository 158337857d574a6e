#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The fixed text forms of times, weekdays and numbers that log lines, lists and run reports
// share. Fixed whatever the process locale. UTF-8.
namespace hx::engine {

// "2009年1月5日 8時3分9秒": no leading zeros, 24-hour clock.
std::string LogTimeText(const std::tm& local);
// The same for a moment, in local time.
std::string LogTimeText(std::time_t moment);

// "日曜日" to "土曜日" for tm_wday 0 to 6.
std::string WeekdayName(int weekday);

// 1234567 → "1,234,567" ("#,##0").
std::string ThousandsText(std::uint64_t value);

// A byte count in kilobytes as "#,##0 KB": bytes / 1024 rounded to the nearest whole number,
// a half to the even neighbour ("2 KB" for 1536 bytes and for 2560, "4 KB" for 3584).
std::string KilobyteText(std::uint64_t bytes);

}  // namespace hx::engine
