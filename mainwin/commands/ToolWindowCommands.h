#pragma once

#include <QPoint>
#include <functional>

#include "uishared/ToolWindows.h"

class QWidget;

namespace hx::common {
class DirectKey;
}
namespace hx::uishared {
class ToolHost;
}

namespace hx::mainwin {
class TFrmMain;
}

namespace hx::mainwin::commands {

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
int RunToolWindow(TFrmMain& window, uishared::ToolHost& host, const uishared::ToolFactory& factory,
                  const std::function<void(QWidget&)>& place);

// `Action_option`: the options dialog; when it changed the settings, the window applies them.
void ShowOptions(TFrmMain& window, uishared::ToolHost& host);
// `Action_SedExp`: the generation explorer at its stored bounds.
void ShowGenerationExplorer(TFrmMain& window, uishared::ToolHost& host);
// `Action_backup_wiz`: the wizard with the main window minimised meanwhile, then the window
// normal again and the destination's free space shown anew.
void ShowBackupWizard(TFrmMain& window, uishared::ToolHost& host);
// `Action_clip`: the clipboard history window made at start, shown modally and kept.
void ShowClipHistory(TFrmMain& window);

}  // namespace hx::mainwin::commands
