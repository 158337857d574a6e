#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "common/settings/ToolSettings.h"

// Deleting the checked unneeded files, into the desktop's trash or directly, with the
// deletion log.
namespace hx::tools {

using common::usertools::DeletionOptions;
using common::usertools::ReadDeletionOptions;
using common::usertools::WriteDeletionOptions;

// " に不要ファイルを削除しました" after the time.
std::string DeletionLogHeader(std::time_t now);

// Whether `path` may still be deleted: a regular file or a symlink (never a folder) whose
// folder, symlinks resolved, still lies in the destination root. Checked right before each
// deletion, as the tree may have changed since the search.
bool StillDeletable(const std::string& path, const std::string& destinationRoot);

struct DeletionOutcome {
    std::vector<std::size_t> removed;  // indexes of the files moved or deleted
    std::vector<std::pair<std::string, std::string>> failed;  // path and why
    bool declined = false;                                    // the trash question was answered No
    std::string logFailure;  // the log could not be opened: nothing was deleted
};

struct DeletionSteps {
    std::function<void(const std::string&)> detail;  // the path at hand
    std::function<void()> pump;
    // The trash question standing for the desktop's own (`BlRecycleDlg`); true to go on.
    std::function<bool(std::size_t count)> confirmTrash;
    std::function<std::time_t()> now;
};

// Moves each path to the trash, one by one, or deletes it directly (a read-only file is kept,
// as the system the backups come from keeps it). A file that fails stays where it is: a
// failed trash move never turns into a deletion. With `BlRecycleLog` on, direct deletions go
// to the log `logPath` (CP932, CR LF, "?" for what CP932 lacks), whose header is written
// before the first deletion.
DeletionOutcome DeleteUnneededFiles(const std::vector<std::string>& paths,
                                    const std::string& destinationRoot,
                                    const DeletionOptions& options, const std::string& logPath,
                                    const DeletionSteps& hooks);

}  // namespace hx::tools
