#pragma once

#include <string>

namespace hx::platform {

// Asks the desktop's file manager (org.freedesktop.FileManager1 on the session bus) to show
// the properties of the file or folder at `path`. Does not wait; nothing happens when no file
// manager answers or no session bus exists.
void ShowItemProperties(const std::string& path);

}  // namespace hx::platform
