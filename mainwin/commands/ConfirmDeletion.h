#pragma once

#include <QString>

namespace hx::mainwin::commands {

class WindowBoxes;

// Warning beep, then the Yes/No question before something is deleted; true on Yes. Nobody to
// answer it (no display) means No: nothing is deleted without someone saying so.
bool ConfirmDeletion(WindowBoxes& boxes, const QString& question);

}  // namespace hx::mainwin::commands
