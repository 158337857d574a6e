/*
 * Builds the fixed texts of a backup run and a restore: header and end lines, counts,
 * skipped-source and error lines, the last-run status and balloon, and the pattern name from a
 * file path. Paths are shown through platform::DisplayPath, and error lines go through
 * engine::ErrorLineText, so they match the engine's own lines.
 */
#include "mainwin/run/RunReport.h"

#include <cstdio>

#include "engine/base/ResultLines.h"
#include "platform/Paths.h"

namespace hx::mainwin::run {

std::string GroupedNumber(std::int64_t value) {
    // The magnitude of the most negative value does not fit its own type.
    const std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1
                                              : static_cast<std::uint64_t>(value);
    return (value < 0 ? "-" : "") + engine::ThousandsText(magnitude);
}

std::string HeaderLine(const std::string& name, const std::string& time) {
    return "【" + name + "】 ---- 処理開始 ---- " + time;
}

std::string EndLine(const std::string& name, const std::string& time, int errors, bool cancelled) {
    // The gap before エラー数 is an ideographic (full-width) space.
    std::string line =
        "【" + name + "】 ---- 処理終了 ---- " + time + "　エラー数 " + std::to_string(errors);
    if (cancelled) line += " 更新をキャンセルしました。";
    return line;
}

std::string RestoreEndLine(const std::string& time, bool cancelled, int restored) {
    // The count of restored files appears only when the restore was cancelled.
    if (!cancelled) return " ---- リストア終了 ---- " + time;
    return " ---- リストア中止 (" + std::to_string(restored) + " ファイル) ---- " + time;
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

std::string MissingSourceRemovedLine(const std::string& path) {
    return "バックアップ元が見つからないため、パターンから外しました  " +
           platform::DisplayPath(path);
}

std::string MissingSourceKeptLine(const std::string& path) {
    return "バックアップ元が見つからないため、スキップしました（同期削除が有効なため、パターンに"
           "残しました）  " +
           platform::DisplayPath(path);
}

std::string UnreadableKeyLine(const std::string& sourcePath) {
    return "Error: " + platform::DisplayPath(sourcePath) +
           " --- 暗号キーを復号できないため、バックアップしませんでした。"
           "項目の編集で暗号キーのパスワードを入力し直してください。";
}

std::string CipherKeyMaterialLine(const std::string& sourcePath) {
    return "Error: " + platform::DisplayPath(sourcePath) +
           " --- 設定の暗号キー素材（Settings\\Cipher の KeyText）をシフトJISで表せないため、"
           "バックアップしませんでした。";
}

std::string StandardErrorLostLine(int code) {
    return engine::ErrorLineText(code, "標準エラー出力への書き込み");
}

std::string ItemStoppedLine(const std::string& sourcePath, int code) {
    const std::string what = "バックアップ中断";
    // An empty path marks a stopped run rather than one row, so no path is appended.
    if (sourcePath.empty()) return engine::ErrorLineText(code, what);
    return engine::ErrorLineText(code, what + "  " + platform::DisplayPath(sourcePath));
}

std::string StatusLineText(const std::tm& t, int errors) {
    return "最新バックアップ日 " + LogTimeText(t) + " " + WeekdayName(t) +
           " エラー数 : " + std::to_string(errors) + " 個";
}

std::string BalloonText(const std::tm& t, int errors) {
    char time[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets; the hour alone is not
    // zero-padded, so seven past five seconds reads 7:00:05.
    std::snprintf(time, sizeof time, "%04d/%02d/%02d %d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return "最新バックアップ日 " + std::string(time) + " エラー数 : " + std::to_string(errors) +
           " 個";
}

std::string PatternNameOf(const std::string& patternPath) {
    std::size_t slash = patternPath.rfind('/');
    std::string name = slash == std::string::npos ? patternPath : patternPath.substr(slash + 1);
    // Drops the last four characters: "/p/daily.hxp" gives "daily", and a name shorter than four
    // characters gives an empty string.
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

}  // namespace hx::mainwin::run
