/*
 * Builds the size, date and attribute columns of the file lists from what the platform layer
 * reports for a path. Each function stands alone, and the date and attribute functions return
 * empty text when the path yields nothing to show.
 */
#include "engine/listtext/ListTexts.h"

#include <cstdio>
#include <ctime>

#include "engine/copy/FileMetadata.h"
#include "engine/listtext/ReportTexts.h"
#include "platform/Attributes.h"
#include "platform/FileInfo.h"
#include "platform/FileTimes.h"

namespace hx::engine {

std::string FileSizeText(const std::string& path) {
    if (platform::IsExistingFolder(path)) return "<DIR>";
    std::uint64_t size = GetFileSize64(path);
    // Rounds up: 0 bytes give 0KB, 1 byte gives 1KB, and 1025 bytes give 2KB.
    return ThousandsText((size + 1023) / 1024) + "KB";
}

std::string FileDateText(const std::string& path) {
    std::string target = path;
    // A path that is not an existing file loses its last character, so a folder given with a
    // trailing separator is looked up without it.
    if (!platform::IsExistingFile(target) && !target.empty()) target.pop_back();
    auto info = platform::StatPath(target);
    if (!info || info->kind == platform::FileKind::Other) return "";

    // Local time throughout: a fixed Japanese offset would be wrong everywhere else. A date
    // that packs only as the nearer end of the packed years is not shown as the file's.
    std::tm local{};
    const std::time_t seconds = info->mtime.tv_sec;
    if (!localtime_r(&seconds, &local) || !platform::InDosDateRange(local)) {
        return "取得できませんでした。";
    }

    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d ", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text + std::string(WeekdayName(local.tm_wday));
}

std::string FileAttrText(const std::string& path) {
    std::uint32_t word = platform::GetAttributes(path);
    // No attribute word means no text at all; otherwise each set flag adds its letter and a space.
    if (word == platform::kAttrInvalid) return "";
    std::string text;
    if (word & platform::kAttrReadOnly) text += "R ";
    if (word & platform::kAttrHidden) text += "H ";
    if (word & platform::kAttrSystem) text += "S ";
    if (word & platform::kAttrArchive) text += "A ";
    if (word & platform::kAttrCompressed) text += "C ";
    return text;
}

}  // namespace hx::engine
