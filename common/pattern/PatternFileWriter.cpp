/*
 * Saves a pattern by building all its lines in memory with LineWriter, in the order the reader
 * expects, and writing them in one call at the end. A secret that cannot be sealed returns an
 * error before anything is written.
 */
#include "common/pattern/PatternFileWriter.h"

#include <vector>

#include "common/pattern/OptionLines.h"
#include "common/pattern/PatternFileFormat.h"
#include "common/pattern/PatternTextIo.h"
#include "platform/ErrorText.h"

namespace hx::common {

namespace {

class LineWriter {
public:
    LineWriter(const std::string& path, const SecretSealer& sealer)
        : path_(path), sealer_(sealer) {}

    // Public so AppendOptionLines can append the option lines to it directly.
    std::vector<std::string> lines;

    void Add(std::string_view line) { lines.emplace_back(line); }
    void Flag(bool on) { lines.emplace_back(TrueFalseText(on)); }

    // False (with `error` set) when the secret could not be sealed: a secret is never written
    // plain. One that could not be read goes back as the sealed text it was read from.
    bool Secret(const StoredSecret& secret) {
        if (!secret.readable()) {
            lines.push_back(secret.unreadableText());
            return true;
        }
        const std::string& plain = secret.plain();
        // Empty text is not sealed, so an unset password stays an empty line.
        if (plain.empty()) {
            lines.emplace_back();
            return true;
        }
        auto sealed = sealer_.Seal(plain);
        if (!sealed.ok()) {
            error = WriteError(
                PatternFileFault::SealFailed, path_,
                "パスワードを保護できませんでした: " + platform::ErrorText(sealed.error()),
                sealed.error());
            return false;
        }
        lines.push_back(std::move(sealed).value());
        return true;
    }

    // Meaningful only after Secret has returned false.
    PatternFileError error;

private:
    const std::string& path_;
    const SecretSealer& sealer_;
};

}  // namespace

PatternResult<platform::TextEncoding> SavePatternFile(const std::string& path,
                                                      const Pattern& pattern,
                                                      const SecretSealer& sealer) {
    LineWriter out(path, sealer);
    out.Add(pattern.statusLine);
    out.Add(kSourcesMarker);
    // Nine lines per source: the check flag, then the eight values in the order ReadSource reads
    // them.
    for (const SourceItemRow& row : pattern.sources) {
        out.Flag(row.checked);
        out.Add(row.path);
        out.Flag(row.SrcNetLogin);
        out.Flag(row.SrcNetDisconnect);
        out.Add(row.SrcNetUser);
        if (!out.Secret(row.SrcNetPassword)) return out.error;
        out.Flag(row.cryptOn);
        out.Add(std::to_string(row.cryptMode));
        if (!out.Secret(row.primaryKey)) return out.error;
    }
    // The marker is written even without a destination, since the reader requires both sections.
    out.Add(kDestinationMarker);
    // Only the first destination is saved, in the current layout with its four login lines.
    if (!pattern.destinations.empty()) {
        const DestinationRow& row = pattern.destinations.front();
        out.Add(row.path);
        out.Flag(row.DestNetLogin);
        out.Flag(row.DestNetDisconnect);
        out.Add(row.DestNetUser);
        if (!out.Secret(row.DestNetPassword)) return out.error;
    }
    out.Add(kOptionBlockMarker);
    // Groups and lines go in OptionGroups order, the same order BuildOptionSignature walks.
    for (const OptionGroup& group : OptionGroups()) {
        out.Add(group.marker);
        for (const OptionLine& line : group.lines) {
            AppendOptionLines(line, pattern.options, out.lines);
        }
    }
    out.Add(kEndMarker);
    // Nothing touches the file before this call; its result gives the encoding written.
    return WritePatternLines(path, out.lines);
}

}  // namespace hx::common
