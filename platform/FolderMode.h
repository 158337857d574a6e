#pragma once

#include <cstdint>
#include <string>

#include "platform/Result.h"

// The permission bits of folders: a copy of a folder keeps those of the folder it mirrors.
namespace hx::platform {

// The permission bits of the folder `path`. A symlink to a folder is followed, as a source may
// be named through one; ENOTDIR for anything but a folder.
Result<std::uint32_t> FolderModeOf(const std::string& path);

// Gives the folder `folder`, reached beneath `root` without following any symlink (see
// BeneathFolder), the permission bits `mode` unless it has them already. The change goes to
// the folder held open, never through a link standing at its name.
Status SetFolderModeBeneath(const std::string& root, const std::string& folder, std::uint32_t mode);

}  // namespace hx::platform
