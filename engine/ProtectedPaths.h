#pragma once

#include <string>
#include <vector>

#include "platform/DirectoryWalk.h"

namespace hx::engine {

// What no sync deletion or move may touch: neither the path itself, nor anything beneath it,
// nor a folder that holds it. Paths as the run knows them; symlinks are resolved where they
// are compared, folders are also recognised by device and inode, and only what lies inside a
// destination root matters to its sync.
struct ProtectedPaths {
    // The source rows of the running pattern, checked or not (each item's own source counts
    // without being listed). The user's originals: one the sync has to pass over is named in an
    // error line. Also what feeds the destination: a copy that one of them still yields is
    // nobody's orphan.
    std::vector<std::string> sources;
    // The program's own files and folders: the log files, the pattern file being run, the data
    // and settings folders. Passed over without a line.
    std::vector<std::string> ownFiles;
};

// A protected path with its symlinks resolved, as the listing can meet it.
struct ProtectedPlace {
    std::string shown;  // as given
    bool source = false;
    // "/"-terminated, symlinks resolved: the path itself, and its folder with the name
    // appended (a symlink at the protected name is kept too).
    std::vector<std::string> forms;
    // What the path is when it is a folder ({0, 0} otherwise): another path to it, such as a
    // bind mount, leads to the same.
    platform::FolderIdentity identity;
};

}  // namespace hx::engine
