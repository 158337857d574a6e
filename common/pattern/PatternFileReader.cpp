/*
 * Reads a pattern file in either layout into a LoadedPattern. LoadPatternFile gets the lines,
 * handles an empty file and hands the rest to HeaderReader. HeaderReader walks the source and
 * destination sections in a mode set by each marker, then passes the same line cursor to
 * ReadOptionBlock. Sealed passwords and keys are opened as they are met, and those that do not
 * open are named in `unreadableSecrets`. A format fault stops the read with an error naming the
 * file and line.
 */
#include "common/pattern/PatternFileReader.h"

#include <optional>

#include "common/pattern/LineCursor.h"
#include "common/pattern/OptionLines.h"
#include "common/pattern/PatternChangeTracker.h"
#include "common/pattern/PatternFileFormat.h"
#include "common/pattern/PatternOptionReader.h"
#include "common/pattern/PatternTextIo.h"
#include "common/settings/DecimalText.h"
#include "platform/Paths.h"

namespace hx::common {

namespace {

// The option block marker counts too, so it cannot stand inside an entry either.
bool IsSectionMarker(std::string_view line) {
    return line == kSourcesMarker || line == kOldSourcesMarker || line == kDestinationMarker ||
           line == kOldDestinationMarker || line == kOptionBlockMarker;
}

class HeaderReader {
public:
    HeaderReader(const std::vector<std::string>& lines, const std::string& path,
                 const SecretSealer& sealer, LoadedPattern& result)
        : cursor_(lines), path_(path), sealer_(sealer), result_(result) {}

    // Reads up to and including "**CopyOption**"; then the option block.
    std::optional<PatternFileError> Read(const PatternOptionValues& start,
                                         const LocalDateTime& now);

private:
    enum class Mode { None, Sources, OldSources, Destination, OldDestination };

    // The next line, or nothing (with `error_` set) when the file ends.
    const std::string* Next();
    // The next line as a value of an entry: a section marker there means the entry is short.
    const std::string* Value();
    StoredSecret Secret(const std::string& stored, const std::string& what);
    bool ReadSource(const std::string& mark);
    bool ReadOldSource(const std::string& mark);
    bool ReadDestination(const std::string& destinationPath);

    PatternFileError Error(PatternFileFault fault, const std::string& detail) const {
        return ReadError(fault, path_, cursor_.LineNumber(), detail);
    }

    LineCursor cursor_;
    const std::string& path_;
    const SecretSealer& sealer_;
    LoadedPattern& result_;
    std::optional<PatternFileError> error_;
};

// Every entry line goes through here, so a file ending mid-entry reports Truncated instead of
// reading past the end.
const std::string* HeaderReader::Next() {
    if (cursor_.AtEnd()) {
        error_ = Error(PatternFileFault::Truncated, "ファイルが途中で終わっています。");
        return nullptr;
    }
    return &cursor_.Take();
}

// E.g. a source entry with only five of its eight lines before "**CopyAfter** Ver.2" stops here
// with WrongCount, instead of reading the marker as a value.
const std::string* HeaderReader::Value() {
    const std::string* line = Next();
    if (line && IsSectionMarker(*line)) {
        error_ = Error(PatternFileFault::WrongCount,
                       "項目の行数が足りません (「" + *line + "」が項目の途中にあります)。");
        return nullptr;
    }
    return line;
}

// Values without the sealed mark come from older files and are taken as plain text. A sealed one
// that does not open keeps its sealed text, so a save writes it back unchanged, and `what` names
// it for the message.
StoredSecret HeaderReader::Secret(const std::string& stored, const std::string& what) {
    if (!IsSealedValue(stored)) return stored;  // an older plain value
    auto opened = sealer_.Open(stored);
    if (opened.ok()) return std::move(opened).value();
    result_.unreadableSecrets.push_back(what);
    return StoredSecret::Unreadable(stored);
}

// `mark` is the entry's first line, its check flag; the eight lines after it are, in order, path,
// login, disconnect, user, password, encryption on, mode and key, the order the writer saves them
// in.
bool HeaderReader::ReadSource(const std::string& mark) {
    SourceItemRow row;
    row.checked = IsTrueText(mark);
    const std::string* lines[8];
    for (auto& line : lines) {
        if (!(line = Value())) return false;
    }
    row.path = *lines[0];
    const std::string what = "バックアップ元 " + platform::DisplayPath(row.path) + " の";
    row.SrcNetLogin = IsTrueText(*lines[1]);
    row.SrcNetDisconnect = IsTrueText(*lines[2]);
    row.SrcNetUser = *lines[3];
    row.SrcNetPassword = Secret(*lines[4], what + "パスワード");
    row.cryptOn = IsTrueText(*lines[5]);
    // A mode the parser gives no value for reads as 1, encrypt.
    row.cryptMode = ParseDecimalInt32(*lines[6]).value_or(1);
    row.primaryKey = Secret(*lines[7], what + "暗号キー");
    result_.pattern.sources.push_back(std::move(row));
    return true;
}

// Older layout: two lines per source, the check flag and the path; the rest keeps the row's
// defaults.
bool HeaderReader::ReadOldSource(const std::string& mark) {
    const std::string* sourcePath = Value();
    if (!sourcePath) return false;
    SourceItemRow row;  // the older layout kept no login and no encryption
    row.checked = IsTrueText(mark);
    row.path = *sourcePath;
    result_.pattern.sources.push_back(std::move(row));
    return true;
}

// `destinationPath` is the entry's first line, already taken by Read; four login lines follow it.
bool HeaderReader::ReadDestination(const std::string& destinationPath) {
    const std::string* lines[4];
    for (auto& line : lines) {
        if (!(line = Value())) return false;
    }
    DestinationRow row;
    row.path = destinationPath;
    row.DestNetLogin = IsTrueText(*lines[0]);
    row.DestNetDisconnect = IsTrueText(*lines[1]);
    row.DestNetUser = *lines[2];
    row.DestNetPassword = Secret(*lines[3], "バックアップ先のパスワード");
    result_.pattern.destinations.push_back(std::move(row));
    return true;
}

std::optional<PatternFileError> HeaderReader::Read(const PatternOptionValues& start,
                                                   const LocalDateTime& now) {
    // Only an older file may begin with its marker; in the current layout the first line is the
    // status, whatever it holds.
    if (cursor_.Peek() == kOldSourcesMarker) {
        result_.olderLayout = true;  // no status line: the markers begin at once
    } else {
        result_.pattern.statusLine = cursor_.Take();
    }
    Mode mode = Mode::None;
    // `lastDestinationOld` records whether the last destination came from the older layout, which
    // decides whether a "<Network>" group is applied.
    bool sourcesSeen = false, destinationSeen = false, lastDestinationOld = false;
    while (true) {
        if (cursor_.AtEnd()) {
            return ReadError(PatternFileFault::Truncated, path_, cursor_.LineNumber(),
                             "ファイルが途中で終わっています (「**CopyOption**」がありません)。");
        }
        // Each line met here starts an entry or is a marker, so an empty one can be neither a
        // check flag nor a path.
        if (cursor_.Peek().empty()) {
            return ReadError(PatternFileFault::MissingMarker, path_, cursor_.NextLineNumber(),
                             "項目のあるべき所が空の行です。");
        }
        const std::string* line = &cursor_.Take();
        // Each test looks at the line the previous one left, so markers may follow each other.
        if (*line == kOldSourcesMarker) {
            if (!(line = Next())) return error_;
            mode = Mode::OldSources;
            sourcesSeen = true;
        }
        // E.g. "**CopyBefore** Ver.2" directly followed by "**CopyAfter** Ver.2": the taken line
        // is the second marker, this test fails, and the destination test below matches and takes
        // the path after it, leaving no sources.
        if (*line == kSourcesMarker) {
            if (!(line = Next())) return error_;
            mode = Mode::Sources;
            sourcesSeen = true;
        }
        if (*line == kOldDestinationMarker) {
            if (!(line = Next())) return error_;
            mode = Mode::OldDestination;
            destinationSeen = true;
        }
        if (*line == kDestinationMarker) {
            if (!(line = Next())) return error_;
            mode = Mode::Destination;
            destinationSeen = true;
        }
        if (*line == kOptionBlockMarker) break;
        // Reached only by a marker out of the order of the tests above, e.g. "**CopyAfter** Ver.2"
        // directly followed by "**CopyBefore** Ver.2".
        if (IsSectionMarker(*line)) {
            return Error(PatternFileFault::MissingMarker, "「" + *line + "」の位置が違います。");
        }
        bool ok = true;
        switch (mode) {
            // A line that is not a marker, met before any marker.
            case Mode::None:
                return Error(
                    PatternFileFault::MissingMarker,
                    "パターンファイルではありません (「**CopyBefore** Ver.2」がありません)。");
            case Mode::Sources:
                ok = ReadSource(*line);
                break;
            case Mode::OldSources:
                ok = ReadOldSource(*line);
                break;
            case Mode::Destination:
                ok = ReadDestination(*line);
                lastDestinationOld = false;
                break;
            case Mode::OldDestination:
                // Older layout: the line alone is a destination, with no login lines.
                result_.pattern.destinations.emplace_back().path = *line;
                lastDestinationOld = true;
                break;
        }
        if (!ok) return error_;
    }
    if (!sourcesSeen || !destinationSeen) {
        return Error(PatternFileFault::MissingMarker,
                     sourcesSeen ? "「**CopyAfter** Ver.2」がありません。"
                                 : "「**CopyBefore** Ver.2」がありません。");
    }

    // The option block goes on from the line after "**CopyOption**" on the same cursor; options
    // whose lines it lacks keep `start`'s values.
    auto block = ReadOptionBlock(cursor_, start, now, path_);
    if (!block.ok()) return block.error();
    result_.pattern.options = std::move(block->values);
    result_.loadedSignature = std::move(block->signature);
    // Only a destination read in the older layout takes the group, and only the last one read.
    if (block->network && lastDestinationOld && !result_.pattern.destinations.empty()) {
        // Password, user name, log-off flag, log-in flag: the login of the older layout's
        // destination.
        const auto& network = *block->network;
        DestinationRow& row = result_.pattern.destinations.back();
        row.DestNetPassword = Secret(network[0], "バックアップ先のパスワード");
        row.DestNetUser = network[1];
        row.DestNetDisconnect = IsTrueText(network[2]);
        row.DestNetLogin = IsTrueText(network[3]);
    }
    return std::nullopt;
}

}  // namespace

PatternOptionValues OptionsBeforeLoad(const PatternOptionValues& shown, bool keepShownOptions,
                                      const LocalDateTime& today) {
    return keepShownOptions ? shown : ResetOptionsForLoad(shown, today);
}

PatternResult<LoadedPattern> LoadPatternFile(const std::string& path,
                                             const PatternOptionValues& startOptions,
                                             const SecretSealer& sealer, const LocalDateTime& now) {
    auto text = ReadPatternLines(path);
    if (!text.ok()) return text.error();
    LoadedPattern result;
    result.encoding = text->encoding;
    // A single line without its line end counts as no line, so the file is cut short rather than
    // empty.
    if (text->lines.empty() && text->lastLineUnended) {
        return ReadError(PatternFileFault::Truncated, path, 1,
                         "ファイルが途中で終わっています (1 行目に改行がありません)。");
    }
    // The signature is built from the start options, so the tracker sees no change until an option
    // is edited.
    if (text->lines.empty()) {
        // A new pattern's file is created empty and read at once.
        result.pattern.options = startOptions;
        result.loadedSignature = BuildOptionSignature(startOptions);
        return result;
    }
    HeaderReader reader(text->lines, path, sealer, result);
    if (auto error = reader.Read(startOptions, now)) return *error;
    return result;
}

}  // namespace hx::common
