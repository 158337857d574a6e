#pragma once

#include <string>
#include <vector>

#include "platform/FileInfo.h"
#include "platform/Result.h"

namespace hx::platform {

struct DirEntry {
    std::string name;  // bytes as the file system holds them
    FileInfo info;     // kind is Regular or Directory; Other entries are never listed
};

// The regular files and real folders in `folder` ("." and ".." excluded, hidden names
// included). Symlinks to folders, dangling symlinks, FIFOs, sockets and devices are left out
// without ever being opened. Entries come case-insensitively sorted, then bytewise, so runs
// are repeatable. An errno when the folder cannot be read or one of its entries cannot be looked
// at (an entry removed meanwhile is simply left out): a listing is never silently partial.
Result<std::vector<DirEntry>> ListDirectory(const std::string& folder);

// The order ListDirectory uses.
bool NameLess(const std::string& a, const std::string& b);

}  // namespace hx::platform
