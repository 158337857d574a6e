#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "tools/deltool/DeletionPattern.h"

// The search of the unneeded-file deletion tool: every destination file of a pattern that
// keeps the source folder tree whose source is gone.
namespace hx::tools {

struct DeletionHooks {
    std::function<void(const char*)> phase;            // the phase text
    std::function<void(const std::string&)> detail;    // the path being collected
    std::function<void(int maximum)> progressMaximum;  // the search's progress bar
    std::function<void(int position)> progress;
    std::function<void()> pump;
    std::function<bool()> cancelled;
};

inline constexpr const char* kCollectingSources = "コピー元の情報収集中．．．";
inline constexpr const char* kCollectingDestination = "コピー先の情報収集中．．．";
inline constexpr const char* kSearching = "不要ファイル検索中．．．";

struct UnneededFile {
    std::string path;
    std::uint64_t size = 0;
    std::time_t modified = 0;
    bool generation = false;  // kept by the backup on purpose: listed, but not checked
};

struct UnneededSearch {
    std::string destinationRoot;  // with its trailing "/"
    std::vector<UnneededFile> files;
    // Sources that are missing or could not be listed completely: nothing below the folder
    // they map to is listed.
    std::vector<std::string> skippedSources;
    // Destination folders that could not be read: their files are not listed.
    bool destinationIncomplete = false;
    bool cancelled = false;  // nothing is listed after a cancel
    std::string refusal;     // why nothing was searched ("" when it was)
};

// Why the destination root may not be searched ("" when it may): not an absolute path, the
// file system root, the home folder, a folder that holds a source, or missing.
std::string DestinationRefusal(const DeletionPattern& pattern);

// Collects the sources and the destination and lists, in path order, the destination files
// that the candidate of no source root (source root + the file's path below the destination
// root) names as a source file, while the candidate of some root names no source folder.
// Folders and symlinked folders are never entered or listed, nothing outside the destination
// root is listed, and a source that is missing or cannot be listed completely lists nothing
// below its mapped folder.
UnneededSearch FindUnneededFiles(const DeletionPattern& pattern, const DeletionHooks& hooks);

}  // namespace hx::tools
