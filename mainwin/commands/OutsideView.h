#pragma once

#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

#include "common/pattern/Pattern.h"
#include "mainwin/commands/CommandView.h"
#include "uishared/ToolHost.h"

class QFile;
class QUrl;

namespace hx::common {
class SettingsStore;
}
namespace hx::uishared {
class HelpService;
struct ToolWindows;
}  // namespace hx::uishared

// What the outside and tool commands need of the window beside its boxes (`WindowBoxes`): the
// selected rows, the desktop's openers, the program's files, the lists and flags the tools
// share and the window's own moves. The window side implements them in one adapter.
namespace hx::mainwin::commands {

// The rows selected in the source list and in the destination list, as the pattern holds them.
class SelectedRows {
public:
    virtual ~SelectedRows() = default;
    // The list's current row while it is selected; none otherwise.
    virtual std::optional<common::SourceItemRow> SelectedSourceRow() const = 0;
    virtual std::optional<common::DestinationRow> SelectedDestinationRow() const = 0;
};

// The desktop's programs for folders, files and web pages.
class DesktopOpening {
public:
    virtual ~DesktopOpening() = default;
    // Opens a folder, file or web page; false when nothing could open it (a box says so).
    virtual bool OpenUrl(const QUrl& url) = 0;
    // A search over the folder: the desktop has no search window to open on a folder, so the
    // file manager shows it.
    virtual void SearchIn(const QString& folder) = 0;
    // The properties of a file or folder in the desktop's file manager.
    virtual void ShowProperties(const QString& path) = 0;
};

// The program's settings, folders and help.
class ProgramFiles {
public:
    virtual ~ProgramFiles() = default;
    virtual common::SettingsStore& Store() = 0;
    // The per-user data folder that stands for "next to the program", with its trailing "/".
    virtual QString DataFolder() const = 0;
    // Where the program files lie (the option tool, the help file), with its trailing "/".
    virtual QString ProgramFilesFolder() const = 0;
    virtual uishared::HelpService& Help() = 0;
};

// The shown pattern's lists as the tools read and replace them.
using uishared::ToolLists;

// What the window and its tools share while a tool works.
class ToolFlags {
public:
    virtual ~ToolFlags() = default;
    // The cancel flag that the cancel command sets and long work polls.
    virtual bool CancelRequested() const = 0;
    virtual void SetCancelRequested(bool on) = 0;
    // The clipboard history file while clipboard logging is on and it is open, else null.
    virtual QFile* ClipHistoryFile() = 0;
    // The options dialog stored new settings (`OptionsChanged`); never cleared.
    virtual bool OptionsChanged() const = 0;
    virtual void SetOptionsChanged() = 0;
};

// The window as the tool windows are placed over it and run beside it.
class ToolWindowPlace {
public:
    virtual ~ToolWindowPlace() = default;
    virtual const uishared::ToolWindows& Tools() const = 0;
    virtual QPoint Position() const = 0;  // the window's top-left corner
    // Minimised for the time a tool is open (`MinimizedForTool`): not the user's minimise, so
    // the window does not go into the notification area; then shown normal again.
    virtual void MinimizeForTool() = 0;
    virtual void RestoreAfterTool() = 0;
    // Picks up the settings the options dialog stored.
    virtual void ApplyChangedOptions() = 0;
    // The destination's free space shown anew.
    virtual void ShowDestinationFreeSpace() = 0;
};

// The window's close once its stored settings are gone.
class WindowClosing {
public:
    virtual ~WindowClosing() = default;
    // The close skips the quit question and the layout save (`CloseWithoutAsking`).
    virtual void SetCloseWithoutAsking(bool on) = 0;
    virtual void Close() = 0;
};

// All of them, as the window's one adapter offers them: what the commands and the tools' host
// over the window are made from.
class OutsideView : public WindowBoxes,
                    public SelectedRows,
                    public DesktopOpening,
                    public ProgramFiles,
                    public ToolLists,
                    public ToolFlags,
                    public ToolWindowPlace,
                    public WindowClosing {};

}  // namespace hx::mainwin::commands
