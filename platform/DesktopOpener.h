#pragma once

namespace hx::platform {

// The desktop's opener: it hands a file, a folder or a web address to the program the desktop
// chose for its type.
inline constexpr char kDesktopOpener[] = "xdg-open";

}  // namespace hx::platform
