#pragma once

#include <sys/stat.h>

#include "platform/FileInfo.h"

// Internal to the platform layer: how a stat record becomes a FileInfo, shared by StatPath,
// the directory walk and the opened files.
namespace hx::platform::linux_impl {

FileInfo InfoFromStat(const struct stat& st, FileKind kind, bool isSymlink);

// Classifies `name` relative to the folder `dirFd` (or AT_FDCWD) without opening it: the entry
// itself is looked at with AT_SYMLINK_NOFOLLOW, and only a symlink is followed, to see whether
// it leads to a regular file. An errno when the entry itself cannot be looked at.
Result<FileInfo> ClassifyAt(int dirFd, const char* name);

}  // namespace hx::platform::linux_impl
