#include "sqltool/DatabaseListFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>

#include "common/pattern/Pattern.h"
#include "common/pattern/PatternTextIo.h"
#include "platform/FileEntries.h"
#include "platform/MoveAside.h"
#include "platform/TextFile.h"

namespace hx::sqltool {

namespace {

constexpr std::size_t kEntryLines = 7;

bool IsOneOf(std::string_view text, std::string_view a, std::string_view b) {
    return text == a || text == b;
}

bool IsFlag(std::string_view text) {
    // Only "True" checks an entry, but a flag in another letter case is still a flag.
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    return same(text, common::TrueFalseText(true)) || same(text, common::TrueFalseText(false));
}

// What is wrong with `text` at line `place` (0 to 6) of an entry; empty when it is what an add
// or an update writes there (a flag may be in another letter case).
std::string_view LineFault(std::size_t place, std::string_view text) {
    switch (place) {
        case 0:
            if (IsFlag(text)) return "";
            return "チェックの行が「True」でも「False」でもありません。";
        case 1:
            if (common::IsBlankText(text)) return "データベース名がありません。";
            return HasControlCharacter(text) ? "データベース名に制御文字があります。" : "";
        case 2:
            if (IsOneOf(text, kMediaDisk, kMediaTape)) return "";
            return "保存メディアが「DISK」でも「TAPE」でもありません。";
        case 3:
            if (common::IsBlankText(text)) return "保存名がありません。";
            return HasControlCharacter(text) ? "保存名に制御文字があります。" : "";
        case 4:
            if (IsOneOf(text, kOverwriteMedia, kAppendToMedia)) return "";
            return "出力状態が「既存のメディアに上書き」でも「メディアに追加」でもありません。";
        case 5:
            if (IsOneOf(text, kYes, kNo)) return "";
            return "テープ巻き戻しが「する」でも「しない」でもありません。";
        default:
            if (IsOneOf(text, kYes, kNo)) return "";
            return "失効日と名前の確認が「する」でも「しない」でもありません。";
    }
}

// A list is taken only whole: every line ended, seven lines to every entry, each line one its
// place allows. A list cut short, or whose line ends made extra lines, gives EBADMSG and what
// is wrong, so nothing is run from it and the close never writes it back changed.
Result<DatabaseList> Parse(platform::TextLines text, std::string* damage) {
    std::vector<std::string>& lines = text.lines;
    auto refuse = [&](std::size_t line, std::string_view what) {
        if (damage) *damage = std::to_string(line) + " 行目: " + std::string(what);
        return Result<DatabaseList>::Error(EBADMSG);
    };
    if (text.lastLineUnended) return refuse(lines.size(), "行が改行で終わっていません。");
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (std::string_view fault = LineFault(i % kEntryLines, lines[i]); !fault.empty()) {
            return refuse(i + 1, fault);
        }
    }
    if (lines.size() % kEntryLines != 0) {
        return refuse(lines.size() + 1,
                      "ファイルが項目の途中で終わっています (1 項目は 7 行です)。");
    }
    DatabaseList entries;
    entries.reserve(lines.size() / kEntryLines);
    for (std::size_t at = 0; at < lines.size(); at += kEntryLines) {
        entries.push_back({common::IsTrueText(lines[at]), std::move(lines[at + 1]),
                           std::move(lines[at + 2]), std::move(lines[at + 3]),
                           std::move(lines[at + 4]), std::move(lines[at + 5]),
                           std::move(lines[at + 6])});
    }
    return entries;
}

}  // namespace

Result<DatabaseList> ReadDatabaseList(const std::string& path, std::string* damage) {
    auto text = platform::ReadTextFile(path);
    if (!text.ok() && text.error() == ENOENT) {
        if (Status made = platform::CreateFileIfMissing(path); !made) return made;
        text = platform::ReadTextFile(path);
    }
    if (!text.ok()) return text.status();
    return Parse(std::move(text).value(), damage);
}

Status WriteDatabaseList(const std::string& path, const DatabaseList& entries) {
    std::vector<std::string> lines;
    lines.reserve(entries.size() * 7);
    for (const DatabaseEntry& entry : entries) {
        lines.emplace_back(common::TrueFalseText(entry.checked));
        lines.push_back(entry.name);
        lines.push_back(entry.media);
        lines.push_back(entry.target);
        lines.push_back(entry.outputState);
        lines.push_back(entry.tapeRewind);
        lines.push_back(entry.expiryCheck);
    }
    return platform::WriteTextFile(path, lines).status();
}

Result<std::string> SetAsideDatabaseList(const std::string& path) {
    return platform::MoveAside(path, path + ".bak");
}

}  // namespace hx::sqltool
