#pragma once

#include <QString>
#include <optional>
#include <string>

class QUrl;
class QWidget;

namespace hx::platform {
struct ProgramEnd;
}

namespace hx::uishared {

class DialogService;

// Opens `url` (a local file or folder, or a web address) with the desktop's opener. When the
// opener cannot be started, one box names it and says why; false then. When it ends later with
// a failure (nothing opens the file, say), a box says so then.
bool OpenWithDesktop(DialogService& dialogs, QWidget* owner, const QUrl& url);

// Starts the desktop's opener on `target` (a path's bytes or an address) in `folder` (empty:
// ours), and reports as `OpenWithDesktop` does.
bool StartDesktopOpener(DialogService& dialogs, QWidget* owner, const std::string& target,
                        const std::string& folder = {});

// The box for an outside program that could not be started: its name and the system's reason
// for the errno `error`.
void ReportStartFailure(DialogService& dialogs, QWidget* owner, const QString& program, int error);
QString StartFailureText(const QString& program, int error);

// The box text for the opener `program` that ended with `end` on `target`: what it could not
// open and why, by the opener's documented exit codes.
QString OpenerFailureText(const QString& program, const QString& target,
                          const platform::ProgramEnd& end);

}  // namespace hx::uishared
