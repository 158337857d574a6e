#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/FileInfo.h"

// Internal to the platform layer: how a stat record becomes a FileInfo, shared by StatPath,
// the directory walk and the opened files.
namespace hx::platform::linux_impl {

FileInfo InfoFromStat(const struct stat& st, FileKind kind, bool isSymlink);
FileInfo InfoFromStatx(const struct statx& stx, FileKind kind, bool isSymlink);

// What one statx of a file asks for: everything InfoFromStatx and AttributesFromStatx use.
inline constexpr unsigned kStatxFields =
    STATX_TYPE | STATX_MODE | STATX_MTIME | STATX_ATIME | STATX_CTIME | STATX_SIZE | STATX_INO;

// The attribute word of the file open as `fd`, whose status `stx` holds: its xattrs are read,
// nothing else. `name` names the file, for the leading-dot rule.
std::uint32_t AttributesFromStatx(const struct statx& stx, int fd, const std::string& name);

// Classifies `name` relative to the folder `dirFd` (or AT_FDCWD) without opening it: the entry
// itself is looked at with AT_SYMLINK_NOFOLLOW, and only a symlink is followed, to see whether
// it leads to a regular file. An errno when the entry itself cannot be looked at.
Result<FileInfo> ClassifyAt(int dirFd, const char* name);

}  // namespace hx::platform::linux_impl
