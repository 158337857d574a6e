#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/update/CompareRules.h"
#include "engine/update/NameCase.h"
#include "engine/update/SyncList.h"
#include "engine/update/UpdateList.h"
#include "platform/DirectoryWalk.h"

namespace hx::engine {

// What one item's update walk is asked to do (the options the run passes per item).
struct UpdateRequest {
    std::string sourcePath;        // a file, or a folder ending in "/"
    std::string destRoot;          // ending in "/"
    std::string generationFolder;  // "" keeps generations beside their files
    bool subfolders = false;
    bool generations = false;
    bool noNewFiles = false;  // files missing at the destination are not copied
    int compareMode = kCompareTime;
    int nameCase = kNameAsIs;
    int generationCount = 1;
    std::string moveFolder;  // where the sync moves orphans; "" when it deletes them
};

// How the walk reads a folder; tests put a reader of their own in its place.
using FolderReader =
    std::function<Result<std::vector<platform::DirEntry>>(const std::string& folder)>;

// Walks the source item and lists in `list` every folder (with subfolders on) and every file
// that has to be copied, placed under the destination root flat or (`keepTree`) in the source's
// folder tree below the root. A file is listed when its copy is missing (unless
// `noNewFiles`) or out of date by the compare rule; the copy it replaces first gets a
// generation saved (with `generations`), written beneath the destination root or an absolute
// generation folder without following a symlink. The copy's name is the source name in the
// requested case, and that name decides whether a copy exists; a second source name that comes
// out the same in that case gets an error line instead of overwriting the first one's copy. Every
// destination file met is struck from `sync`, and every source folder holding nothing to back
// up is noted there. Files not listed advance the progress at once.
//
// Passed over, each with a notice line: symlinks to folders (never followed), and the
// destination root and the generation and move folders where they lie in the source (each
// run would otherwise copy the backup into itself once more).
//
// False when the walk was cancelled or some folder could not be read (each such folder gets
// an error line, and the walk goes on with the rest): the list is then incomplete, and what
// is left in `sync` must not be taken for orphans.
[[nodiscard]] bool CollectUpdateList(
    Engine& engine, const UpdateRequest& request, UpdateList& list, SyncList& sync,
    const FolderReader& readFolder = platform::ListDirectoryWithFolderLinks);

// The same with a reader of the caller's making that may also run on other threads, reading
// subfolders ahead of the walk as the system's reader does.
[[nodiscard]] bool CollectUpdateListReadingAhead(Engine& engine, const UpdateRequest& request,
                                                 UpdateList& list, SyncList& sync,
                                                 const FolderReader& readFolder);

}  // namespace hx::engine
