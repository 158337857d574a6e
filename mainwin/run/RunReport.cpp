#include "mainwin/run/RunReport.h"

#include <cstdio>

namespace hx::mainwin::run {

std::string LogTimeText(const std::tm& t) {
    char text[96];
    std::snprintf(text, sizeof text, "%d年%d月%d日 %d時%d分%d秒", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string WeekdayName(const std::tm& t) {
    static const char* const kNames[] = {"日曜日", "月曜日", "火曜日", "水曜日",
                                         "木曜日", "金曜日", "土曜日"};
    return kNames[((t.tm_wday % 7) + 7) % 7];
}

std::string GroupedNumber(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL : value + 0ULL);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return value < 0 ? "-" + out : out;
}

std::string HeaderLine(const std::string& name, const std::string& time) {
    return "【" + name + "】 ---- 処理開始 ---- " + time;
}

std::string EndLine(const std::string& name, const std::string& time, int errors, bool cancelled) {
    std::string line =
        "【" + name + "】 ---- 処理終了 ---- " + time + "　エラー数 " + std::to_string(errors);
    if (cancelled) line += " 更新をキャンセルしました。";
    return line;
}

std::string CountStartLine(const std::string& time) {
    return "---- ファイルカウント開始 ---- " + time;
}

std::string CountEndLine(const std::string& time) {
    return "---- ファイルカウント終了 ---- " + time;
}

std::string UpdatedFilesLine(int updated) {
    return "更新ファイル数 " + std::to_string(updated) + " 個";
}

std::string StatusLineText(const std::tm& t, int errors) {
    return "最新バックアップ日 " + LogTimeText(t) + " " + WeekdayName(t) +
           " エラー数 : " + std::to_string(errors) + " 個";
}

std::string BalloonText(const std::tm& t, int errors) {
    char time[64];
    std::snprintf(time, sizeof time, "%04d/%02d/%02d %d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return "最新バックアップ日 " + std::string(time) + " エラー数 : " + std::to_string(errors) +
           " 個";
}

std::string PatternNameOf(const std::string& patternPath) {
    std::size_t slash = patternPath.rfind('/');
    std::string name = slash == std::string::npos ? patternPath : patternPath.substr(slash + 1);
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

}  // namespace hx::mainwin::run
