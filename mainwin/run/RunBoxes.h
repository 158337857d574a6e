#pragma once

#include <QString>
#include <ctime>
#include <functional>

// The boxes a run, a restore or a decryption of the main window shows, after every line so far.
namespace hx::mainwin::run {

class RunDialogs;

// An error box with the single button Yes at the system's default place.
void ErrorBox(RunDialogs& dialogs, const QString& text);
// A warning with the single button Yes, placed as the window's questions are.
void PositionedWarning(RunDialogs& dialogs, const QString& text);
// A Yes / No question placed as the window's questions are, with their icon; true on Yes.
// Nobody to answer (an unattended program) counts as No.
bool AskPositioned(RunDialogs& dialogs, const QString& text);

// The local time from `now`, or from the clock when it is empty.
std::tm LocalTime(const std::function<std::tm()>& now);

}  // namespace hx::mainwin::run
