#pragma once

#include <QString>
#include <optional>

#include "common/pattern/PatternChangeTracker.h"
#include "mainwin/PatternSaveOffer.h"

class QWidget;

namespace hx::uishared {
class DialogService;
}
namespace hx::common {
struct DestinationRow;
struct Pattern;
struct PatternOptionValues;
class SettingsStore;
struct SourceItemRow;
}  // namespace hx::common
namespace hx::engine {
struct BaseRecords;
}
namespace hx::mainwin {
class PatternFileAccess;
struct StartupState;
}  // namespace hx::mainwin

// What the pattern commands need of the window, beside the shown pattern itself: its boxes,
// its lists, its pages and menus and the change marks. The window side implements them in one
// adapter.
namespace hx::mainwin::commands {

// What the commands work on beside the window's views: the shown pattern, the window's
// pattern name and start-up state, the records through which the item editor hands over a
// row, the store and the pattern files. All of them live as long as the window.
struct PatternContext {
    const common::Pattern& shown;
    StartupState& state;
    engine::BaseRecords& records;
    common::SettingsStore& store;
    PatternFileAccess* files;  // null: no pattern file is read or written
};

// The window's questions, messages and choosers.
class WindowBoxes {
public:
    virtual ~WindowBoxes() = default;
    virtual QWidget* Owner() = 0;  // what boxes and dialogs are shown over
    virtual uishared::DialogService& Dialogs() = 0;
    virtual void WarnBeep() = 0;
    // The window's folder-browse dialog with `caption`, at `start` (the folder of the field it
    // fills; empty: the home folder), else at the folder chosen last; the chosen folder on OK.
    virtual std::optional<QString> BrowseFolder(const QString& caption,
                                                const std::optional<QString>& start) = 0;
};

// The source list and the exclusion list as the window shows them. Their edits keep the rest
// of the list (its selection, its scrolling, the rows' file facts) as it is; the shown
// pattern follows them.
class PatternListView {
public:
    virtual ~PatternListView() = default;
    virtual int SelectedSource() const = 0;  // the first selected row, else -1
    virtual void RemoveSource(int index) = 0;
    virtual void ClearSources() = 0;
    // Orders the rows by the sort key (`SourceSortKey`).
    virtual void SortSources(int key) = 0;
    // Whether a row has exactly this text: on this file system two paths that differ in case
    // are two files.
    virtual bool HasExclusion(const QString& path) const = 0;
    virtual void AppendExclusion(const QString& path) = 0;  // checked
    // The first selected row; false when none is selected.
    virtual bool RemoveSelectedExclusion() = 0;
    virtual void ClearExclusions() = 0;
};

// The change marks of the shown pattern and the save command that follows them.
class PatternMarks {
public:
    virtual ~PatternMarks() = default;
    virtual void MarkListsModified() = 0;
    virtual void MarkOptionsModified() = 0;
};

// The option page's fields that its own commands check or fill.
enum class PageField { Size, GenerationFolder, DeletedFilesFolder, VolumeLabel };
class PatternPageFields {
public:
    virtual ~PatternPageFields() = default;
    // The field's text as it is now. While the size field is being typed in, the shown
    // pattern has not taken the new text yet: the field tells of an edit before its change.
    virtual QString FieldText(PageField field) const = 0;
    virtual void SetFieldText(PageField field, const QString& text) = 0;
};

// The rows that the item editor adds, replaces or chooses, and what the window shows with
// them. The row index is the list's and the shown pattern's.
class SourceRowView {
public:
    virtual ~SourceRowView() = default;
    // Runs the item editor on the window's records under `caption`, placed by the window;
    // its outcome, 99 after a confirmed OK.
    virtual int RunItemEditor(const QString& caption) = 0;
    // A checked source row, unless the list holds its path already: then the warning beep
    // and the message.
    virtual void AddSource(const common::SourceItemRow& row) = 0;
    // A row made afresh (the file facts of the new path) in place of row `index`.
    virtual void ReplaceSource(int index, const common::SourceItemRow& row) = 0;
    // Moves row `index` by `step` places; false when either place lies outside the list.
    virtual bool MoveSource(int index, int step) = 0;
    virtual void ShowDestination(const common::DestinationRow& row) = 0;  // the only one
    virtual void ShowDestinationFreeSpace() = 0;
    // The run commands follow the lists: off without a row in each, on otherwise.
    virtual void UpdateRunActions() = 0;
};

// The recent-pattern commands of the window's menu, numbered from 1.
class HistoryMenuView {
public:
    virtual ~HistoryMenuView() = default;
    virtual void ShowHistoryEntry(int n, const QString& caption, bool visible) = 0;
    virtual void HideHistoryEntries() = 0;
};

// The shown pattern as a whole: read from a file, offered for saving, its caption and page,
// and its change marks taken and put back.
class ShownPatternFile {
public:
    virtual ~ShownPatternFile() = default;
    // Offers to save a changed pattern (`ConfirmSaveModifiedPattern`).
    virtual SaveOfferResult OfferToSave() = 0;
    // Reads the file and shows it; false when it could not be read (reported).
    virtual bool LoadPattern(const QString& path) = 0;
    virtual void ShowOptions(const common::PatternOptionValues& options) = 0;
    virtual void ShowPatternTitle(const QString& path) = 0;  // the window's caption
    virtual void ShowPatternPage() = 0;                      // the page of the lists
    virtual common::PatternChangeTracker Changes() const = 0;
    // Puts back the change marks of an earlier moment, with the save command.
    virtual void RestoreChanges(const common::PatternChangeTracker& changes) = 0;
    // Written to its file: nothing is pending any more.
    virtual void MarkPatternSaved() = 0;
};

}  // namespace hx::mainwin::commands
