/*
 * Reads the lines of a pattern file and walks its marker blocks in order, collecting the source
 * paths and the destination and checking the kept-tree switch in the option block. Each block is
 * read by a fixed number of lines per entry. An older-layout marker, a source block cut short or a
 * "False" kept-tree switch stops the walk with a refusal. After the walk, a missing destination or
 * a missing switch becomes the refusal. An empty refusal means the caller may search.
 */
#include "tools/deltool/DeletionPattern.h"

#include "common/pattern/OptionLines.h"
#include "common/pattern/PatternFileFormat.h"
#include "common/pattern/PatternTextIo.h"
#include "platform/Paths.h"

namespace hx::tools {

const char* const kTreeNotKeptText =
    "継承機能をOFFにしている場合は削除ツールはご利用になれません。";

namespace {

// Each source takes nine lines, and its path is the second of them.
constexpr std::size_t kSourceBlockLines = 9;
// Lines after the destination path that belong to its block and are passed over.
constexpr std::size_t kDestinationTailLines = 4;
// The switch is the fourteenth line after the option marker.
constexpr std::size_t kTreeOptionLine = 14;

bool IsMarker(const std::string& line) {
    return line == common::kSourcesMarker || line == common::kOldSourcesMarker ||
           line == common::kDestinationMarker || line == common::kOldDestinationMarker ||
           line == common::kOptionBlockMarker;
}

std::string Shown(const std::string& path) {
    return platform::DisplayPath(path);
}

}  // namespace

DeletionPatternRead ReadDeletionPattern(const std::string& path) {
    DeletionPatternRead read;
    auto file = common::ReadPatternLines(path);
    if (!file) {
        read.refusal = file.error().message;
        return read;
    }
    const std::vector<std::string>& lines = file->lines;
    bool destinationSeen = false;
    bool treeKnown = false;  // the file holds the kept-tree switch
    std::size_t at = 0;
    // Lines before the first marker (the status line) are passed over.
    while (at < lines.size() && !IsMarker(lines[at]))
        ++at;
    while (at < lines.size()) {
        const std::string& marker = lines[at++];
        if (marker == common::kOldSourcesMarker || marker == common::kOldDestinationMarker) {
            // The older layout has two lines per source and one per destination: read with
            // this layout's block sizes it would name other lines as paths.
            read.refusal = Shown(path) +
                           "\n古い形式のパターンファイルです。メイン画面で開いて保存し直してから"
                           "ご利用ください。";
            return read;
        }
        if (marker == common::kSourcesMarker) {
            // A source block ends at an empty line, at the next marker or at the end of the file.
            while (at < lines.size() && !lines[at].empty() && !IsMarker(lines[at])) {
                // Example: with 5 lines left when a source starts, 5 is fewer than 9, so the file
                // is refused rather than read past its end.
                if (at + kSourceBlockLines > lines.size()) {
                    read.refusal =
                        Shown(path) + "\nパターンファイルがコピー元の途中で終わっています。";
                    return read;
                }
                read.pattern.sources.push_back(lines[at + 1]);
                at += kSourceBlockLines;
            }
        } else if (marker == common::kDestinationMarker) {
            // A destination marker followed by an empty line or another marker leaves
            // destinationSeen false.
            if (at < lines.size() && !lines[at].empty() && !IsMarker(lines[at])) {
                read.pattern.destination = lines[at];
                destinationSeen = true;
                // min keeps `at` at the file's end when the tail lines are cut short.
                at = std::min(lines.size(), at + 1 + kDestinationTailLines);
            }
        } else if (marker == common::kOptionBlockMarker) {
            // `at` is already on the line after the marker, so adding 13 reaches the fourteenth
            // line. For example, a marker at index 20 gives at = 21 and tree = 34.
            const std::size_t tree = at + kTreeOptionLine - 1;
            treeKnown = tree < lines.size();
            if (treeKnown && lines[tree] == "False") {
                read.refusal = kTreeNotKeptText;
                read.treeNotKept = true;
                return read;
            }
            // Nothing after the option block is read.
            break;
        }
        // The walk goes on only when the next line is another marker.
        if (at >= lines.size() || lines[at].empty() || !IsMarker(lines[at])) break;
    }
    // A missing destination is reported before a missing switch when both apply.
    if (!destinationSeen) {
        read.refusal = Shown(path) + "\nバックアップ先が指定されていないパターンファイルです。";
    } else if (!treeKnown) {
        // Cut short before the switch: which folders map to which is not known.
        read.refusal =
            Shown(path) + "\nパターンファイルが途中で終わっています (継承機能の設定がありません)。";
    }
    // The collected paths are returned with a refusal too.
    return read;
}

}  // namespace hx::tools
