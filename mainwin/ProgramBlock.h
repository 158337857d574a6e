#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "uishared/ToolWindows.h"
#include "uishared/dialogs/ProgramStart.h"

class QWidget;

namespace hx::uishared {
class DialogService;
}

namespace hx::mainwin {

class TFrmMain;

// The tool windows, which the program plugs in from above the window layer.
struct ProgramTools {
    // What the tool commands open; the clipboard history's comes from `makeClip`.
    uishared::ToolWindows windows;
    // The start-up pattern chooser over the main window; (name, folder) on OK.
    std::function<std::optional<std::pair<QString, QString>>(QWidget* owner)> chooseStartupPattern;
    // The clipboard history window, made once the window has started up (the history file is
    // open by then) and kept until the event loop ends.
    std::function<std::unique_ptr<QDialog>(uishared::ToolHost&)> makeClip;
    // The start-up chooser made at every start and never shown: reading its list makes a
    // missing one.
    std::function<std::unique_ptr<QDialog>()> makeStartList;
};

inline constexpr const char* kInstanceName = "Hozonix2000";
inline constexpr const char* kAlreadyRunning = "Hozonix2000は既に起動しています。";

// The program: one instance per user (a lock that cannot be taken safely is said and gives 2),
// the main window with its start-up, and the event loop. An argument that begins with "-" and
// is no option, or a HOME that is no absolute path, is said and gives 2 before anything else.
// `arguments` are the program's arguments as given (before Qt takes its own options out).
// `tools` are the tool windows; `prepare` may add to the window before its start-up (a test
// answers questions there).
int RunMainProgram(const QStringList& arguments, uishared::DialogService& dialogs,
                   ProgramTools tools, const std::function<void(TFrmMain&)>& prepare = {});

}  // namespace hx::mainwin
