#pragma once

#include <QString>
#include <string>

namespace hx::uishared {

class DialogService;

// The box text for a HOME that is no absolute path.
QString RelativeHomeText(const std::string& home);

// A HOME that is no absolute path would put the settings and the data beneath whatever folder
// the program was started in. When HOME is such a value, says so on standard error
// ("<program>: ...") and in a warning box and returns true: the program then ends with exit
// status 2 before it makes or reads anything.
bool RefuseRelativeHome(DialogService& dialogs, const char* program);

}  // namespace hx::uishared
