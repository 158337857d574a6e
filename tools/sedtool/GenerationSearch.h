#pragma once

#include <functional>
#include <string>
#include <vector>

// The generation explorer's search: every generation file below a folder, and the split of
// what it found into the newest generation of each base file and all the others.
namespace hx::tools {

// What a long search asks of its window.
struct SearchHooks {
    std::function<bool()> cancelled;                     // polled per folder and per file
    std::function<void()> pump;                          // lets the window paint
    std::function<void(const std::string&)> folderDone;  // a folder has been searched
};

// A trash folder of the desktop (".Trash", ".Trash-<uid>", or the home trash below the data
// folder): what lies there was thrown away, not kept as a generation.
bool IsTrashFolder(const std::string& folder);

// Appends every generation file (last extension beginning with "$[") below `folder` (ending
// in "/"). Every name but "." and ".." is searched; symlinked folders and trash folders are
// never entered. Stops at the next folder once cancelled. False when a folder could not be
// read (what could be read is still there).
bool FindGenerationFiles(const std::string& folder, std::vector<std::string>& found,
                         const SearchHooks& hooks);

// The file a generation was kept for: its path without the last extension.
std::string GenerationBasePath(const std::string& generation);
// The generation's last extension without its dot, such as "$[3]".
std::string GenerationNumberText(const std::string& generation);

struct GenerationSplit {
    std::vector<std::string> latest;  // the newest generation of each base path
    std::vector<std::string> older;   // every other one, sorted by path
};

// Groups the found files by their exact base path and keeps the newest of each group (by the
// packed 2-second local time; on a tie the one first in path order) in `latest`. A file that
// is gone or no longer a file is left out. Stops after the current file once cancelled and
// keeps what was split until then.
GenerationSplit SplitGenerations(std::vector<std::string> found, const SearchHooks& hooks);

// The order of the explorer's path lists: without regard to case, then bytewise.
bool PathLess(const std::string& a, const std::string& b);

}  // namespace hx::tools
