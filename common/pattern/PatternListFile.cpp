/*
 * Reads and writes the two pattern lists on top of the shared pattern-line reader and writer.
 * ReadPatternList takes the header, then pairs each flag line with the path line after it.
 * ReadPatternListCreating wraps that read and creates the file only when the read failed with
 * ENOENT. WritePatternList builds the same header, flag and path layout, and WritePatternLines
 * checks each path before the file is replaced.
 */
#include "common/pattern/PatternListFile.h"

#include <cerrno>

#include "common/pattern/LineCursor.h"
#include "common/pattern/Pattern.h"
#include "common/pattern/PatternTextIo.h"
#include "platform/ErrorText.h"
#include "platform/FileEntries.h"

namespace hx::common {

std::string_view PatternListFileName(PatternListKind kind) {
    return kind == PatternListKind::Succession ? "hx2000.pat" : "hxboot.pat";
}

std::string_view PatternListHeader(PatternListKind kind) {
    return kind == PatternListKind::Succession ? "Hozonix2000 Pratice Succession File"
                                               : "Hozonix2000 Boot File";
}

PatternResult<PatternList> ReadPatternList(const std::string& path) {
    auto text = ReadPatternLines(path);
    if (!text.ok()) return text.error();
    if (text->lastLineUnended) {
        // Whatever the cut line held (a flag, a path, the header), the list the file held is
        // not all there: a list saved from it would lose the rest.
        return ReadError(PatternFileFault::Truncated, path,
                         static_cast<int>(text->lines.size()) + 1,
                         "ファイルが途中で終わっています (最後の行に改行がありません)。");
    }
    LineCursor cursor(text->lines);
    PatternList entries;
    // An empty file reads as an empty list; the header is taken without comparing it.
    if (!cursor.AtEnd()) cursor.Take();  // the header
    // An empty line where a flag is due ends the list, and no line after it is read.
    while (!cursor.AtEnd() && !cursor.Peek().empty()) {
        const std::string& flag = cursor.Take();
        if (cursor.AtEnd()) {
            return ReadError(PatternFileFault::Truncated, path, cursor.LineNumber(),
                             "ファイルが途中で終わっています (パターンファイル名がありません)。");
        }
        // Only the flag's place is tested for emptiness, so an empty path line is kept as an
        // entry's path.
        entries.push_back({IsTrueText(flag), cursor.Take()});
    }
    return entries;
}

PatternResult<PatternList> ReadPatternListCreating(const std::string& path) {
    auto entries = ReadPatternList(path);
    // Only ENOENT leads to creating the file; a cut file or any other fault is returned as it
    // came.
    if (entries.ok() || entries.error().error != ENOENT) return entries;
    if (Status made = platform::CreateFileIfMissing(path); !made) {
        return ReadError(PatternFileFault::Io, path, 0, platform::ErrorText(made.error()),
                         made.error());
    }
    return ReadPatternList(path);  // empty, or what another process wrote meanwhile
}

PatternResult<platform::TextEncoding> WritePatternList(const std::string& path,
                                                       PatternListKind kind,
                                                       const PatternList& entries) {
    std::vector<std::string> lines;
    // One header line plus two lines per entry: three entries make seven lines.
    lines.reserve(1 + 2 * entries.size());
    lines.emplace_back(PatternListHeader(kind));
    for (const PatternListEntry& entry : entries) {
        lines.emplace_back(TrueFalseText(entry.enabled));
        lines.push_back(entry.path);
    }
    return WritePatternLines(path, lines);
}

std::vector<std::string> EnabledPatternPaths(const PatternList& entries, std::size_t limit) {
    std::vector<std::string> paths;
    for (const PatternListEntry& entry : entries) {
        // The limit counts paths taken, not entries visited, so disabled entries do not use it up.
        // With limit 2 and entries disabled, enabled, enabled, both enabled paths are returned;
        // limit 0 gives none.
        if (paths.size() >= limit) break;
        if (entry.enabled) paths.push_back(entry.path);
    }
    return paths;
}

}  // namespace hx::common
