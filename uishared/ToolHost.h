#pragma once

#include <QString>
#include <vector>

#include "common/pattern/Pattern.h"

class QFile;
class QUrl;
class QWidget;

namespace hx::common {
class SettingsStore;
}
namespace hx::uishared {

class DialogService;
class HelpService;

// The shown pattern's lists as the tools read and replace them.
class ToolLists {
public:
    virtual ~ToolLists() = default;

    // The shown pattern's rows, as the lists hold them.
    virtual std::vector<common::SourceItemRow> SourceRows() const = 0;
    virtual std::vector<common::DestinationRow> DestinationRows() const = 0;
    // Replace the lists' rows; the caller then marks the lists modified.
    virtual void SetSourceRows(const std::vector<common::SourceItemRow>& rows) = 0;
    virtual void SetDestinationRows(const std::vector<common::DestinationRow>& rows) = 0;
    // Appends a checked source row for the path with fresh settings, or says that the list
    // has it; marks the lists modified and enables the save command when added.
    virtual void AddSourceItem(const QString& path) = 0;
    // The shown pattern's lists changed: `ListsModified`, and the save command enabled.
    virtual void MarkListsModified() = 0;
    // Enables the run commands when both lists have a row.
    virtual void UpdateRunActions() = 0;
    // The program-wide column sort key (`SourceSortKey`: column index + 1, negative for
    // descending) that the source list and the generation explorer's list share.
    virtual int& SourceSortKey() = 0;
    // The generation folder of the shown pattern's options (`EdtSedFolder`).
    virtual QString GenerationFolder() const = 0;
};

// What a tool window may reach of the main window. The main window implements it; tests give a
// recording one. Grow it by what a tool truly needs, one plain call at a time.
class ToolHost : public ToolLists {
public:
    ~ToolHost() override = default;

    // The main window: owner of boxes and parent of the tool windows.
    virtual QWidget* Window() = 0;
    virtual DialogService& Dialogs() = 0;
    virtual HelpService& Help() = 0;
    virtual common::SettingsStore& Store() = 0;
    // The per-user data folder that stands for "next to the program", with its trailing "/".
    virtual QString DataFolder() const = 0;
    // Opens a folder, file or web page with the desktop; false when nothing could open it.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // The properties of a file or folder in the desktop's file manager; silent when none.
    virtual void ShowProperties(const QString& path) = 0;

    // The cancel flag that the cancel command sets and long work polls.
    virtual bool CancelRequested() const = 0;
    virtual void SetCancelRequested(bool on) = 0;
    // Lets the windows repaint and the cancel command act during long work.
    virtual void ProcessPendingMessages() = 0;
    virtual void WarnBeep() = 0;

    // The clipboard history file while clipboard logging is on and it is open, else null.
    virtual QFile* ClipHistoryFile() = 0;
    // The options dialog stored the settings and both pattern lists (`OptionsChanged`): the
    // window picks them up once the dialog has closed.
    virtual void SetOptionsChanged() = 0;
};

}  // namespace hx::uishared
