#include "common/pattern/PatternOptionReader.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "common/pattern/OptionLines.h"
#include "common/pattern/Pattern.h"
#include "common/pattern/PatternTextIo.h"
#include "common/settings/DecimalText.h"

namespace hx::common {

namespace {

using Markers = std::vector<std::string_view>;

bool IsOneOf(std::string_view line, const Markers& markers) {
    return std::find(markers.begin(), markers.end(), line) != markers.end();
}

std::string Quoted(const Markers& markers) {
    std::string text;
    for (std::string_view marker : markers) {
        if (!text.empty()) text += " か ";
        text += "「" + std::string(marker) + "」";
    }
    return text;
}

// What a group's reader gives when the file ends before the group's end marker (no marker is
// empty).
const std::string kFileEnded;

bool IsMarker(std::string_view line) {
    if (line == kEndMarker || line == kNetworkMarker) return true;
    for (const OptionGroup& group : OptionGroups()) {
        if (line == group.marker) return true;
    }
    return false;
}

class OptionBlockReader {
public:
    OptionBlockReader(LineCursor& cursor, const PatternOptionValues& start,
                      const LocalDateTime& now, const std::string& path)
        : cursor_(cursor), start_(start), now_(now), path_(path) {
        block_.values = start;
    }

    PatternResult<OptionBlock> Read();

private:
    // The marker that ended the group, or an error.
    PatternResult<std::string> ReadBackupGroup(const OptionGroup& group, const Markers& ends);
    PatternResult<std::string> ReadGroup(const OptionGroup& group, const Markers& ends);
    PatternResult<std::string> SkipTo(const Markers& ends);
    bool ApplyExclusionList(std::string first);
    bool Apply(const OptionLine& line, const std::string& text);
    // A line inside a group that is the marker of another: the marker that should have ended
    // the group is missing, and the lines after it are not what their places say.
    void NoteStrayMarker(const std::string& line) {
        if (IsMarker(line)) strayMarker_ = true;
    }
    // The file ends inside a group. Older files had fewer option lines: what was read stands
    // and the options after it keep their starting values. A file that passed another group's
    // marker on the way lost a marker instead, and is refused.
    PatternResult<std::string> Ended(const Markers& ends) const {
        if (strayMarker_) return Truncated(ends);
        return kFileEnded;
    }

    PatternFileError Truncated(const Markers& ends) const {
        return ReadError(PatternFileFault::Truncated, path_, cursor_.LineNumber(),
                         "ファイルが途中で終わっています (" + Quoted(ends) + " がありません)。");
    }

    LineCursor& cursor_;
    const PatternOptionValues& start_;
    const LocalDateTime& now_;
    const std::string& path_;
    OptionBlock block_;
    std::optional<PatternFileError> error_;
    bool strayMarker_ = false;
};

PatternResult<OptionBlock> OptionBlockReader::Read() {
    const auto groups = OptionGroups();
    if (cursor_.AtEnd()) return std::move(block_);  // no option lines at all: the starting ones
    cursor_.Take();                                 // "<Backup>", not checked
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const bool last = g + 1 == groups.size();
        const std::string_view nextMarker = last ? kEndMarker : groups[g + 1].marker;
        const bool exclusions = groups[g].marker == "<FileExc>";
        const Markers ends = exclusions ? Markers{kNetworkMarker, nextMarker} : Markers{nextMarker};
        auto ended = g == 0 ? ReadBackupGroup(groups[g], ends) : ReadGroup(groups[g], ends);
        if (!ended.ok()) return ended.error();
        if (*ended == kFileEnded) break;
        if (*ended == kNetworkMarker) {
            // Four lines of the older layout's destination login, then the next group.
            std::array<std::string, 4> network;
            std::size_t count = 0;
            bool cut = false;
            while (true) {
                if (cursor_.AtEnd()) {
                    auto end = Ended({nextMarker});
                    if (!end.ok()) return end.error();
                    cut = true;  // a login read in part is no login: none is applied
                    break;
                }
                const std::string& line = cursor_.Take();
                if (line == nextMarker) break;
                NoteStrayMarker(line);
                if (count < network.size()) network[count] = line;
                ++count;
            }
            if (cut) break;
            if (count != network.size()) {
                return ReadError(PatternFileFault::WrongCount, path_, cursor_.LineNumber(),
                                 "「<Network>」の行数が 4 ではありません。");
            }
            block_.network = network;
        }
    }
    return std::move(block_);
}

PatternResult<std::string> OptionBlockReader::ReadBackupGroup(const OptionGroup& group,
                                                              const Markers& ends) {
    std::size_t position = 0;
    while (true) {
        if (cursor_.AtEnd()) return Ended(ends);
        const std::string& line = cursor_.Take();
        if (IsOneOf(line, ends)) return line;
        NoteStrayMarker(line);
        if (position < group.lines.size()) {
            Apply(group.lines[position], line);  // no line of this group can fail
            ++position;
        }
    }
}

PatternResult<std::string> OptionBlockReader::ReadGroup(const OptionGroup& group,
                                                        const Markers& ends) {
    std::size_t position = 0;
    while (true) {
        if (cursor_.AtEnd()) return Ended(ends);
        const std::string line = cursor_.Take();
        if (IsOneOf(line, ends)) return line;
        NoteStrayMarker(line);
        // A value followed by an empty line is not applied, and ends the group.
        if (!cursor_.AtEnd() && cursor_.Peek().empty()) return SkipTo(ends);
        if (line == kSizeMarker && position > 0 && group.marker == "<FileExc>") continue;
        while (position < group.lines.size() &&
               group.lines[position].kind == OptionLineKind::SizeMarker) {
            ++position;
        }
        if (position >= group.lines.size()) continue;
        const OptionLine& target = group.lines[position++];
        if (target.kind == OptionLineKind::ExclusionList) {
            if (!ApplyExclusionList(line)) return *error_;
            if (!cursor_.AtEnd() && cursor_.Peek().empty()) return SkipTo(ends);
            continue;
        }
        if (!Apply(target, line)) return *error_;
    }
}

PatternResult<std::string> OptionBlockReader::SkipTo(const Markers& ends) {
    while (!cursor_.AtEnd()) {
        const std::string& line = cursor_.Take();
        if (IsOneOf(line, ends)) return line;
        NoteStrayMarker(line);
    }
    return Ended(ends);
}

bool OptionBlockReader::ApplyExclusionList(std::string first) {
    auto& rows = block_.values.exclusions;
    rows.clear();
    block_.signature += first;
    if (first == kNoneText) return true;
    std::string mark = std::move(first);
    while (true) {
        if (cursor_.AtEnd()) {
            // Cut inside the list: a list read in part keeps the starting one, as the options
            // after it do; the group ends with the file.
            rows = start_.exclusions;
            return true;
        }
        const std::string& rowPath = cursor_.Take();
        if (rowPath == kSizeMarker || rowPath == kNetworkMarker || rowPath == "<Sonota>") {
            error_ = ReadError(PatternFileFault::WrongCount, path_, cursor_.LineNumber(),
                               "除外リストの行数が合いません。");
            return false;
        }
        rows.push_back({IsTrueText(mark), rowPath});
        block_.signature += rowPath;
        if (cursor_.AtEnd()) {
            rows = start_.exclusions;  // the line that ends the list is missing too
            return true;
        }
        if (cursor_.Peek().empty() ||
            IsOneOf(cursor_.Peek(), {kSizeMarker, kNetworkMarker, "<Sonota>"})) {
            return true;
        }
        mark = cursor_.Take();
        block_.signature += mark;
    }
}

bool OptionBlockReader::Apply(const OptionLine& line, const std::string& text) {
    PatternOptionValues& values = block_.values;
    switch (line.kind) {
        case OptionLineKind::Check:
            values.*line.check = IsTrueText(text);
            break;
        case OptionLineKind::Radio:
            // Checking a button unchecks the others of its group; unchecking it leaves the
            // group without a choice.
            if (IsTrueText(text)) {
                values.*line.choice = line.button;
            } else if (values.*line.choice == line.button) {
                values.*line.choice = 0;
            }
            break;
        case OptionLineKind::Text:
            values.*line.text = text == kNoneText ? std::string() : text;
            break;
        case OptionLineKind::Generations: {
            if (text == kNoneText) {
                values.generationCount = 5;
                break;
            }
            const auto number = ParseDecimalInt32(text);
            if (!number) {
                error_ = ReadError(PatternFileFault::BadNumber, path_, cursor_.LineNumber(),
                                   "世代を作る数「" + text + "」が整数ではありません。");
                return false;
            }
            values.generationCount = std::clamp(*number, 1, 999);
            break;
        }
        case OptionLineKind::Delay:
            values.pauseMs = std::clamp(ParseDecimalInt32(text).value_or(0), 0, 1000);
            break;
        case OptionLineKind::Tolerance:
            values.toleranceUnits =
                text == kNoneText ? 1 : std::clamp(ParseDecimalInt32(text).value_or(1), 1, 9);
            break;
        case OptionLineKind::Date:
            values.exclusionDate = ParseDateTime(text).value_or(now_);
            break;
        case OptionLineKind::ExclusionList:
        case OptionLineKind::SizeMarker:
            break;
    }
    block_.signature += text;
    return true;
}

}  // namespace

PatternResult<OptionBlock> ReadOptionBlock(LineCursor& cursor, const PatternOptionValues& start,
                                           const LocalDateTime& now, const std::string& path) {
    return OptionBlockReader(cursor, start, now, path).Read();
}

}  // namespace hx::common
