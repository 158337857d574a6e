#pragma once

#include <string>
#include <vector>

#include "engine/update/CollectUpdateList.h"
#include "platform/DirectoryWalk.h"
#include "platform/FileInfo.h"
#include "platform/Result.h"

namespace hx::engine {

// A source folder's entries with what lies under their copies' names in the destination
// folder: all an update walk needs of the disk for one folder, so it can be read on another
// thread ahead of the walk.
struct FolderPairRead {
    Result<std::vector<platform::DirEntry>> entries;
    std::vector<std::string> copyNames;  // in `nameCase`; "" for a folder
    std::vector<Result<platform::FileInfo>> copies;
};

// Reads `source` with `readFolder` and looks for each file's copy in `destFolder` ("/"-ended),
// on `threads` helper threads besides the caller's. `destFolder` is reached from `destRoot`
// without following a symlink: copies behind a link are none, and are looked for no further.
FolderPairRead ReadFolderPair(const FolderReader& readFolder, const std::string& source,
                              const std::string& destRoot, const std::string& destFolder,
                              int nameCase, unsigned threads);

// The entry `name` found in a file item's own folder, read the same way.
FolderPairRead FilePairRead(platform::DirEntry entry, const std::string& destRoot,
                            const std::string& destFolder, int nameCase);

}  // namespace hx::engine
