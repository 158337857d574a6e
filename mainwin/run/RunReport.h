#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "engine/listtext/ReportTexts.h"

// The texts a backup run reports with: its time form, the lines around the engine's per-file
// lines, and the last-run status. Fixed forms, whatever the process locale. UTF-8.
namespace hx::mainwin::run {

using engine::LogTimeText;
// "日曜日" to "土曜日".
inline std::string WeekdayName(const std::tm& local) {
    return engine::WeekdayName(local.tm_wday);
}
// Decimal with "," between thousands ("#,##0"); negative numbers keep their sign.
std::string GroupedNumber(std::int64_t value);

std::string HeaderLine(const std::string& patternName, const std::string& time);
std::string EndLine(const std::string& patternName, const std::string& time, int errors,
                    bool cancelled);
// " ---- リストア終了 ---- " + time, or for a cancelled restore
// " ---- リストア中止 (<restored> ファイル) ---- " + time.
std::string RestoreEndLine(const std::string& time, bool cancelled, int restored);
std::string CountStartLine(const std::string& time);
std::string CountEndLine(const std::string& time);
std::string UpdatedFilesLine(int updated);
// A source row taken out of the pattern because its path no longer exists.
std::string MissingSourceRemovedLine(const std::string& path);
// A checked source row whose path no longer exists, skipped but kept in the pattern: under sync
// its copies must stay known as its own.
std::string MissingSourceKeptLine(const std::string& path);
// The error line of a source row that encrypts or decrypts with a key that did not open under
// this user's key file: the row is not backed up until its key is entered again. In the form
// of the engine's error lines, without a system error code.
std::string UnreadableKeyLine(const std::string& sourcePath);
// The error line of an encrypting or decrypting row whose cipher key cannot be made because the
// stored key material has no CP932 form: the row is not backed up.
std::string CipherKeyMaterialLine(const std::string& sourcePath);
// Lines lost on standard error, with the errno of the first write that failed there.
std::string StandardErrorLostLine(int code);
// A source row whose backup stopped on a limit of the system (memory, threads): what it had
// copied stays, and the rows after it are backed up. Without a path: the run stopped.
std::string ItemStoppedLine(const std::string& sourcePath, int code);
// "最新バックアップ日 " + time + " " + weekday + " エラー数 : " + errors + " 個"
std::string StatusLineText(const std::tm& local, int errors);
// The notification balloon's text: the same without the weekday.
std::string BalloonText(const std::tm& local, int errors);

// The pattern name of a pattern file's path: its file name without the last four characters.
std::string PatternNameOf(const std::string& patternPath);

}  // namespace hx::mainwin::run
