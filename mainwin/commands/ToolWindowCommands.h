#pragma once

#include <QPoint>
#include <functional>

#include "uishared/ToolWindows.h"

class QWidget;

namespace hx::common {
class DirectKey;
}
namespace hx::uishared {
class DialogService;
class ToolHost;
}  // namespace hx::uishared

namespace hx::mainwin::commands {

class ProgramFiles;
class ToolFlags;
class ToolWindowPlace;
class WindowBoxes;

// Where a tool window goes, from the main window's top-left corner.
inline constexpr QPoint kOptionOffset{25, 20};
inline constexpr QPoint kSetupOffset{150, 100};
inline constexpr QPoint kFileSizeOffset{100, 20};
inline constexpr QPoint kDelToolOffset{45, 20};
inline constexpr QPoint kVersionOffset{150, 80};
inline constexpr QPoint kSedToolOffset{45, 20};  // when its stored bounds are incomplete

// Applies the generation explorer's stored bounds (`Window` values `SedToolHeight`,
// `SedToolWidth`, `SedToolTop`, `SedToolLeft`, as the explorer stores its size and position)
// one by one; the first value that is missing or no integer ends it, and the window then goes
// to `fallback`, keeping what was applied before.
void ApplyStoredToolBounds(QWidget& tool, const common::DirectKey& key, QPoint fallback);

// Makes the tool's window, places it, runs it modally and releases it; nothing without a
// factory. `place` puts the made window where it belongs. The dialog's result, or -1 when no
// window was made.
int RunToolWindow(uishared::DialogService& dialogs, uishared::ToolHost& host,
                  const uishared::ToolFactory& factory, const std::function<void(QWidget&)>& place);

// The tool windows the main window opens over itself. Lives as long as the window.
class ToolWindowCommands {
public:
    ToolWindowCommands(uishared::ToolHost& host, WindowBoxes& boxes, ToolWindowPlace& place,
                       ProgramFiles& program, ToolFlags& flags)
        : host_(host), boxes_(boxes), place_(place), program_(program), flags_(flags) {}

    // `Action_setup`, `Action_filesize_kakunin`, `Action_deltool`, `Action_version`: the tool
    // at `offset` from the window.
    void ShowAt(const uishared::ToolFactory& factory, QPoint offset);
    // `Action_option`: the options dialog; when it changed the settings, the window applies
    // them.
    void ShowOptions();
    // `Action_SedExp`: the generation explorer at its stored bounds.
    void ShowGenerationExplorer();
    // `Action_backup_wiz`: the wizard with the main window minimised meanwhile, then the window
    // normal again and the destination's free space shown anew.
    void ShowBackupWizard();
    // `Action_clip`: the clipboard history window made at start, shown modally and kept.
    void ShowClipHistory();

private:
    uishared::ToolHost& host_;
    WindowBoxes& boxes_;
    ToolWindowPlace& place_;
    ProgramFiles& program_;
    ToolFlags& flags_;
};

}  // namespace hx::mainwin::commands
