/*
 * Tracks whether the shown pattern differs from its file: AfterLoad and AfterSave set a baseline
 * (flags cleared, signatures equal, check marks recorded), and the click and change handlers
 * either compare against that baseline or set the flags outright. Between baselines nothing here
 * switches the save command off, so it stays enabled after a change is undone.
 */
#include "common/pattern/PatternChangeTracker.h"

#include "common/pattern/OptionLines.h"

namespace hx::common {

// Walks each group's lines in the same order the writer saves them, so equal signatures mean equal
// option lines.
std::string BuildOptionSignature(const PatternOptionValues& options) {
    std::string signature;
    for (const OptionGroup& group : OptionGroups()) {
        for (const OptionLine& line : group.lines)
            signature += SignaturePiece(line, options);
    }
    return signature;
}

void PatternChangeTracker::AfterLoad(const std::string& loadedSignature, const Pattern& pattern) {
    ListsModified = false;
    OptionsModified = false;
    saveCommandEnabled = false;
    LoadedSignature = loadedSignature;
    CurrentSignature = loadedSignature;
    SourceCheckStates = CheckStatesText(pattern.sources);
    ExclusionCheckStates = CheckStatesText(pattern.options.exclusions);
}

void PatternChangeTracker::AfterSave(const PatternOptionValues& options) {
    saveCommandEnabled = false;
    ListsModified = false;
    OptionsModified = false;
    // Rebuilt from the saved options, so later OptionChangeCheck calls compare with what is now on
    // disk.
    CurrentSignature = BuildOptionSignature(options);
    LoadedSignature = CurrentSignature;
}

void PatternChangeTracker::OptionChangeCheck(const PatternOptionValues& options) {
    CurrentSignature = BuildOptionSignature(options);
    OptionsModified = CurrentSignature != LoadedSignature;
    if (OptionsModified) saveCommandEnabled = true;
}

void PatternChangeTracker::MarkListsModified() {
    ListsModified = true;
    saveCommandEnabled = true;
}

void PatternChangeTracker::MarkOptionsModified() {
    OptionsModified = true;
    saveCommandEnabled = true;
}

bool PatternChangeTracker::SourceListClicked(const Pattern& pattern) {
    // E.g. three rows checked, unchecked and checked give "TrueFalseTrue"; a row added or removed
    // also changes the text.
    std::string marks = CheckStatesText(pattern.sources);
    if (marks == SourceCheckStates) return false;
    SourceCheckStates = std::move(marks);
    MarkListsModified();
    return true;
}

bool PatternChangeTracker::ExclusionListClicked(const PatternOptionValues& options) {
    std::string marks = CheckStatesText(options.exclusions);
    if (marks == ExclusionCheckStates) return false;
    ExclusionCheckStates = std::move(marks);
    MarkOptionsModified();
    return true;
}

}  // namespace hx::common
