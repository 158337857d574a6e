#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/Result.h"

namespace hx::platform {

enum class FileKind {
    Regular,    // a regular file, or a symlink that leads to one (copied by content)
    Directory,  // a real folder; a symlink to a folder is Other, so walks never follow it
    Other,      // FIFO, socket, device, dangling or folder symlink: skipped by every walk
    // A symlink to a folder, never followed. Only ListDirectoryWithFolderLinks lists it, so a
    // source walk can name it; everything else reports such a link as Other.
    FolderLink,
};

struct FileInfo {
    FileKind kind = FileKind::Other;
    std::uint64_t size = 0;
    timespec mtime{};
    timespec atime{};
    // Moved by every change of the file, its data or its status, and never set back by anyone.
    timespec ctime{};
    std::uint32_t mode = 0;  // permission bits
    dev_t device = 0;
    ino_t inode = 0;
    bool isSymlink = false;
};

// Facts about the path. A symlink to a regular file reports the file it leads to; any other
// symlink reports FileKind::Other. ENOENT when nothing is there.
Result<FileInfo> StatPath(const std::string& path);

// Facts about the entry `path` names itself, as given (no "/" is dropped): a symlink is not
// followed and reports FileKind::Other with isSymlink set. ENOENT when nothing is there.
Result<FileInfo> StatEntry(const std::string& path);

// Facts about the open file `fd` as it is now (fstat): its kind is Regular for a regular file
// and Other for anything else.
Result<FileInfo> StatOpen(int fd);

// Facts about the folder `path` leads to, symlinks followed; ENOTDIR when it is no folder.
Result<FileInfo> StatFolder(const std::string& path);

bool IsExistingFile(const std::string& path);
bool IsExistingFolder(const std::string& path);

// What the symlink `path` holds, as written in it.
Result<std::string> SymlinkTarget(const std::string& path);

// The same (device, inode), when both exist.
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace hx::platform
