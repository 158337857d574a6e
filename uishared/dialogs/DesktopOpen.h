#pragma once

#include <QString>

class QUrl;
class QWidget;

namespace hx::uishared {

class DialogService;

// Opens `url` (a local file or folder, or a web address) with the desktop's opener. When the
// opener cannot be started, one box names it and says why; false then.
bool OpenWithDesktop(DialogService& dialogs, QWidget* owner, const QUrl& url);

// The box for an outside program that could not be started: its name and the system's reason
// for the errno `error`.
void ReportStartFailure(DialogService& dialogs, QWidget* owner, const QString& program, int error);
QString StartFailureText(const QString& program, int error);

}  // namespace hx::uishared
