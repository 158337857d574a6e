#pragma once

#include <string>

#include "common/pattern/Pattern.h"

// Whether the shown pattern differs from its file: two change flags, the option signatures and
// the last seen check marks, and the enabled state of the save command `Action_pat_koshin` that
// follows them. Nothing of it is stored.
namespace hx::common {

// Every option value in file order, markers left out, concatenated without separators. Two
// option sets with equal signatures are saved as the same lines.
std::string BuildOptionSignature(const PatternOptionValues& options);

class PatternChangeTracker {
public:
    bool ListsModified = false;
    bool OptionsModified = false;
    std::string LoadedSignature;
    std::string CurrentSignature;
    std::string SourceCheckStates;
    std::string ExclusionCheckStates;
    bool saveCommandEnabled = false;  // `Action_pat_koshin`

    // Window creation and program end: everything cleared.
    void Clear() { *this = PatternChangeTracker(); }

    // A pattern file was read: `loadedSignature` is the signature the reader built from the
    // lines as it read them.
    void AfterLoad(const std::string& loadedSignature, const Pattern& pattern);

    // The pattern was saved by command or at the end of a run.
    void AfterSave(const PatternOptionValues& options);

    // An option control was clicked or changed: compares `options` with the loaded ones.
    // Changing an option back clears OptionsModified again; the save command stays enabled.
    void OptionChangeCheck(const PatternOptionValues& options);

    // Edits that mark the pattern changed without comparing.
    void MarkListsModified();
    void MarkOptionsModified();

    // A click in the source or the exclusion list: a change of the check marks marks the
    // pattern changed. True when it did.
    bool SourceListClicked(const Pattern& pattern);
    bool ExclusionListClicked(const PatternOptionValues& options);

    // The save question applies (`ConfirmSaveModifiedPattern`).
    bool Modified() const { return ListsModified || OptionsModified; }
};

}  // namespace hx::common
