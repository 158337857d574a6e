#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileInfo.h"
#include "platform/Result.h"

namespace hx::platform {

struct DirEntry {
    std::string name;  // bytes as the file system holds them
    // Regular or Directory (or FolderLink where asked for); Other entries are never listed.
    FileInfo info;
};

// The regular files and real folders in `folder` ("." and ".." excluded, hidden names
// included). Symlinks to folders, dangling symlinks, FIFOs, sockets and devices are left out
// without ever being opened. Entries come case-insensitively sorted, then bytewise, so runs
// are repeatable. An errno when the folder cannot be read or one of its entries cannot be looked
// at (an entry removed meanwhile is simply left out): a listing is never silently partial.
Result<std::vector<DirEntry>> ListDirectory(const std::string& folder);

// As ListDirectory, with the symlinks that lead to folders listed too, as FolderLink (looked
// at, never followed): a backup walk names them so the user learns what it passed over.
Result<std::vector<DirEntry>> ListDirectoryWithFolderLinks(const std::string& folder);

struct NamedKind {
    std::string name;
    FileKind kind;  // Regular or Directory
};

// The same entries as ListDirectory, with their kinds only: the kind comes from the folder
// itself where the file system records it, so walks that only count or name files look at
// no file (symlinks are still followed to see where they lead).
Result<std::vector<NamedKind>> ListDirectoryKinds(const std::string& folder);

// The (device, inode) of a folder as it was read: what a mount point leads to, not the folder
// it covers.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

// The same, with the identity of the folder read put in `self` (at no extra look-up: the folder
// is open anyway).
Result<std::vector<NamedKind>> ListDirectoryKinds(const std::string& folder, FolderIdentity& self);

// Whether `folder` holds no entry at all besides "." and ".." (reads no more than the first).
Result<bool> IsEmptyFolder(const std::string& folder);

// The order ListDirectory uses.
bool NameLess(const std::string& a, const std::string& b);

}  // namespace hx::platform
