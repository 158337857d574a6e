#pragma once

#include <cstdint>
#include <string>

#include "platform/Result.h"

namespace hx::platform {

// A folder held open after being reached from a root without following any symlink below that
// root, so that what is written, created or removed in it stays beneath the root whoever can
// write into the tree meanwhile. The root itself is taken as named: the user may reach a
// destination through a link of their own choosing.
class BeneathFolder {
public:
    BeneathFolder() = default;
    ~BeneathFolder();
    BeneathFolder(BeneathFolder&& other) noexcept;
    BeneathFolder& operator=(BeneathFolder&& other) noexcept;
    BeneathFolder(const BeneathFolder&) = delete;
    BeneathFolder& operator=(const BeneathFolder&) = delete;

    // `folder` below or at `root` (both by their text, "." and ".." worked out first). EXDEV
    // when it is not below the root; ELOOP when a symlink stands at one of the levels between
    // them; ENOTDIR when a file does; ENOENT when a level is missing; EINVAL for a NUL byte.
    // An empty root opens `folder` as named ("" is the working folder).
    static Result<BeneathFolder> Open(const std::string& root, const std::string& folder);

    // An O_PATH descriptor: for names below it (openat, mkdirat, renameat, unlinkat...).
    int Fd() const { return fd_; }

private:
    explicit BeneathFolder(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// While one lives, the folder `root` serves as the root of BeneathFolder::Open only while it is
// still the folder that had its name when it was pinned (the same device and inode); else the
// open fails with ENOENT, as for a missing root. A disk unmounted under a running backup leaves
// its mount point behind, an empty folder of the disk beneath, and nothing is to go there.
// Process-wide, for every thread; a root without a pin is taken as it is found.
class PinnedRoot {
public:
    PinnedRoot(const std::string& root, std::uint64_t device, std::uint64_t inode);
    ~PinnedRoot();
    PinnedRoot(const PinnedRoot&) = delete;
    PinnedRoot& operator=(const PinnedRoot&) = delete;
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

// Makes the folder `name` in `folder` with `mode` (less the umask) unless it is there (as a
// real folder: a symlink in its place gives ELOOP). True when it was made.
Result<bool> MakeFolderIn(const BeneathFolder& folder, const std::string& name,
                          std::uint32_t mode = 0777);

// As MakeFolderIn, with a symlink in the folder's place removed first (the link itself, never
// what it leads to): a link is no folder of the tree, and the folder is made in its place.
Result<bool> MakeRealFolderIn(const BeneathFolder& folder, const std::string& name,
                              std::uint32_t mode = 0777);

}  // namespace hx::platform
