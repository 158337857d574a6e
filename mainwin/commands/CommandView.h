#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace hx::uishared {
class DialogService;
}

// What the pattern commands need of the window, beside the shown pattern itself: its boxes,
// its lists and the change marks. The window side implements them in one adapter.
namespace hx::mainwin::commands {

// The window's questions, messages and choosers.
class WindowBoxes {
public:
    virtual ~WindowBoxes() = default;
    virtual QWidget* Owner() = 0;  // what boxes and dialogs are shown over
    virtual uishared::DialogService& Dialogs() = 0;
    virtual void WarnBeep() = 0;
    // The window's folder-browse dialog with `caption`, at the folder chosen last unless
    // `fromStart`; the chosen folder on OK.
    virtual std::optional<QString> BrowseFolder(const QString& caption, bool fromStart) = 0;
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

}  // namespace hx::mainwin::commands
