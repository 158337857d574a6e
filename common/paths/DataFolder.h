#pragma once

#include <string>

#include "platform/Result.h"

// The per-user data folder that stands in for "next to the program": the pattern lists, the
// default pattern, the clipboard history and the default log folder live there, because the
// folder of an installed executable is not writable.
namespace hx::common {

// "$XDG_DATA_HOME/hx2000/" (an unset, empty or relative XDG_DATA_HOME means
// "$HOME/.local/share"), with its trailing "/". Touches nothing on disk.
std::string ProgramFolder();

// Creates ProgramFolder() when it is missing, for this user alone (0700); the folders above it
// are created as the umask says. An existing folder is left as it is.
Status MakeProgramFolder();

}  // namespace hx::common
