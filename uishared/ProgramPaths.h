#pragma once

#include <QString>

namespace hx::uishared {

// The per-user data folder that stands for "next to the program", with its trailing "/",
// created for this user alone when missing (a failure shows later, when a file there cannot
// be made).
QString ProgramFolder();

// The folder of the running executable, with its trailing "/": where the program files
// themselves (the option tool, help files) lie.
QString ExecutableFolder();

}  // namespace hx::uishared
