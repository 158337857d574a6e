#pragma once

#include <string>
#include <string_view>

namespace hx::platform {

// Text from outside (a file name, a server's reply, a client's output) made safe to show on one
// line of a terminal, a pane or a log: control characters (NUL, ESC, CR, LF, TAB, DEL, the C1
// controls, the Unicode line and paragraph separators) and every byte that is not part of valid
// UTF-8 are written as "\xNN"; valid UTF-8 stays as it is. Nothing in the result is a control
// byte or invalid UTF-8, and escaping it again changes nothing.
std::string DisplayText(std::string_view text);

}  // namespace hx::platform
