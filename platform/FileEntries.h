#pragma once

#include <cstdint>
#include <string>

#include "platform/Result.h"

// Making and removing one entry of a folder by its path.
namespace hx::platform {

// Makes the one folder `path` with the permission bits `mode` (less the umask); its parent
// must exist. EEXIST when anything is there already, which is left alone.
Status MakeFolder(const std::string& path, std::uint32_t mode);

// Creates `path` empty, with `mode` (less the umask), when there is nothing there; leaves
// anything that is there alone.
Status CreateFileIfMissing(const std::string& path, std::uint32_t mode = 0666);

// Removes the file (or symlink) `path`; ENOENT when nothing is there, EISDIR for a folder.
Status RemoveFile(const std::string& path);

// Removes the folder `path` only when it is empty; a symlink there is never followed
// (ENOTDIR). ENOTEMPTY when anything is in it.
Status RemoveEmptyFolder(const std::string& path);

// Renames `from` to `to` within one file system, replacing a file at `to` in one step.
Status RenameEntry(const std::string& from, const std::string& to);

}  // namespace hx::platform
