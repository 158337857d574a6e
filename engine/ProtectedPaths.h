#pragma once

#include <string>
#include <vector>

namespace hx::engine {

// What no sync deletion or move may touch: neither the path itself, nor anything beneath it,
// nor a folder that holds it. Paths as the run knows them; symlinks are resolved where they
// are compared, and only what lies inside a destination root matters to its sync.
struct ProtectedPaths {
    // The source rows of the running pattern (each item's own source counts without being
    // listed). The user's originals: one the sync has to pass over is named in an error line.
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
};

}  // namespace hx::engine
