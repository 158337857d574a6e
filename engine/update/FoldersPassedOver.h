#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/DirectoryWalk.h"
#include "platform/FileInfo.h"

namespace hx::engine {

struct UpdateRequest;

// The folders a source walk does not go into: symlinks to folders (never followed), and the
// folders the run writes into (the destination root, the generation folder when generations
// are kept, the move folder when the sync moves orphans) where they lie in the source, as a
// walk that went into one would copy the backup into itself once more on every run. The
// run's folders are known by (device, inode), which no spelling of a path, symlink or bind
// mount can hide.
class FoldersPassedOver {
public:
    explicit FoldersPassedOver(const UpdateRequest& request);

    // Looks again for the run's folders not found so far: a generation folder can be made while
    // the walk goes on.
    void FindOwnFolders();

    // For each entry, whether the walk goes into it: a folder, and none of the run's own.
    std::vector<bool> FoldersToEnter(const std::vector<platform::DirEntry>& entries) const;

    // The notice line (pane and main log) for `entry` of the source folder `source`, which the
    // walk passes over: a folder link is named with its target.
    void WriteNotice(Engine& engine, const std::string& source,
                     const platform::DirEntry& entry) const;

private:
    struct Folder {
        std::string path;
        const char* what;
        bool found = false;  // whether `device` and `inode` are known
        dev_t device = 0;
        ino_t inode = 0;
    };
    const Folder* FolderOf(const platform::DirEntry& entry) const;

    std::vector<Folder> folders_;
};

}  // namespace hx::engine
