#pragma once

#include <string>

#include "platform/Result.h"

namespace hx::platform {

// The desktop's opener: it hands a file, a folder or a web address to the program the desktop
// chose for its type.
inline constexpr char kDesktopOpener[] = "xdg-open";

// Starts the opener on `target` (a local path or an address) and does not wait for it. Gives
// the errno of a start that failed (ENOENT: no opener installed); what the opener then does
// with `target` is the opener's own affair.
Status OpenWithDesktop(const std::string& target);

}  // namespace hx::platform
