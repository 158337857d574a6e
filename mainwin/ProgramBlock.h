#pragma once

#include <QStringList>
#include <functional>

#include "mainwin/dialogs/ProgramStart.h"

namespace hx::mainwin {

class DialogService;
class TFrmMain;

inline constexpr const char* kInstanceName = "Hozonix2000";
inline constexpr const char* kAlreadyRunning = "Hozonix2000は既に起動しています。";

// The program: one instance per user, the main window with its start-up, and the event loop.
// `arguments` are the program's arguments as given (before Qt takes its own options out).
// `prepare` may add to the window before its start-up (a test answers questions there).
int RunMainProgram(const QStringList& arguments, DialogService& dialogs,
                   const std::function<void(TFrmMain&)>& prepare = {});

}  // namespace hx::mainwin
