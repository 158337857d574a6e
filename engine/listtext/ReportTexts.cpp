/*
 * Formats times, weekdays and counts into fixed texts with snprintf and to_string, so no locale
 * setting changes them.
 */
#include "engine/listtext/ReportTexts.h"

#include <cstdio>

namespace hx::engine {

std::string LogTimeText(const std::tm& t) {
    char text[96];
    std::snprintf(text, sizeof text, "%d年%d月%d日 %d時%d分%d秒", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string LogTimeText(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return LogTimeText(local);
}

std::string WeekdayName(int weekday) {
    static const char* const kNames[] = {"日曜日", "月曜日", "火曜日", "水曜日",
                                         "木曜日", "金曜日", "土曜日"};
    // The double modulo maps any int, negatives included, onto 0 to 6: -1 gives 6.
    return kNames[((weekday % 7) + 7) % 7];
}

std::string ThousandsText(std::uint64_t value) {
    std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: for
        // 1234567, before the 2 and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::string KilobyteText(std::uint64_t bytes) {
    std::uint64_t kb = bytes / 1024;
    const std::uint64_t rest = bytes % 1024;
    if (rest > 512 || (rest == 512 && kb % 2 == 1)) ++kb;
    return ThousandsText(kb) + " KB";
}

}  // namespace hx::engine
