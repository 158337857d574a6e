/*
 * Walks a folder tree to collect generation file paths, then groups them by base path into the
 * newest of each and all the others. The hooks let the caller's window repaint, cancel and follow
 * progress. FindGenerationFiles recurses once per folder and checks for cancelling as it enters
 * each one; SplitGenerations checks after each file.
 */
#include "tools/sedtool/GenerationSearch.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "engine/generations/GenerationNames.h"
#include "platform/DirectoryWalk.h"
#include "platform/FileInfo.h"
#include "platform/FileTimes.h"
#include "platform/Paths.h"
#include "platform/SystemNames.h"

namespace hx::tools {

namespace {

bool Cancelled(const SearchHooks& hooks) {
    return hooks.cancelled && hooks.cancelled();
}

void Pump(const SearchHooks& hooks) {
    if (hooks.pump) hooks.pump();
}

std::string HomeTrash() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is taken; otherwise the home trash is under ~/.local/share.
    if (data && data[0] == '/') return platform::WithTrailingSep(data) + "Trash/";
    return platform::WithTrailingSep(platform::HomeFolder()) + ".local/share/Trash/";
}

}  // namespace

bool IsTrashFolder(const std::string& folder) {
    const std::string name = platform::FileNameOf(platform::WithoutTrailingSep(folder));
    if (name == ".Trash") return true;
    // A suffix of digits only is required: ".Trash-1000" counts, while ".Trash-" and ".Trash-x" do
    // not.
    if (name.starts_with(".Trash-") && name.size() > 7 &&
        name.find_first_not_of("0123456789", 7) == std::string::npos) {
        return true;
    }
    // HomeTrash ends in "/", so the folder gets a trailing separator before the paths are
    // compared.
    return platform::WithTrailingSep(folder) == HomeTrash();
}

bool FindGenerationFiles(const std::string& folder, std::vector<std::string>& found,
                         const SearchHooks& hooks) {
    // A cancelled or skipped folder counts as complete, since nothing in it failed to read.
    if (Cancelled(hooks) || IsTrashFolder(folder)) return true;
    auto entries = platform::ListDirectoryKinds(folder);
    // The pump runs before the listing is checked, so the window repaints even when the folder
    // cannot be read.
    Pump(hooks);
    if (!entries) return false;
    bool complete = true;
    for (const platform::NamedKind& entry : *entries) {
        if (entry.kind == platform::FileKind::Directory) {
            const std::string sub = folder + entry.name + "/";
            // The call comes before "&& complete", so a failed subfolder never keeps its siblings
            // from being searched.
            complete = FindGenerationFiles(sub, found, hooks) && complete;
            // Reported after the whole subtree is done, with the folder's path without a trailing
            // "/".
            if (hooks.folderDone) hooks.folderDone(folder + entry.name);
        } else if (engine::IsGenerationFileName(entry.name)) {
            found.push_back(folder + entry.name);
        }
    }
    return complete;
}

std::string GenerationBasePath(const std::string& generation) {
    // FileExtOf includes the dot, so "a.txt.$[3]" loses ".$[3]" and gives "a.txt".
    return generation.substr(0, generation.size() - platform::FileExtOf(generation).size());
}

std::string GenerationNumberText(const std::string& generation) {
    const std::string ext = platform::FileExtOf(generation);
    // substr(1) would throw on an empty string, so a name without an extension returns the empty
    // text as it is.
    return ext.empty() ? ext : ext.substr(1);
}

bool PathLess(const std::string& a, const std::string& b) {
    return platform::NameLess(a, b);
}

GenerationSplit SplitGenerations(std::vector<std::string> found, const SearchHooks& hooks) {
    std::sort(found.begin(), found.end(), PathLess);
    // After the sort, equal paths are adjacent, so unique drops paths found twice.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    GenerationSplit split;
    struct Newest {
        std::size_t index;  // in `latest`
        std::uint32_t age;
    };
    std::unordered_map<std::string, Newest> byBase;
    for (const std::string& file : found) {
        Pump(hooks);
        auto info = platform::StatPath(file);
        if (info && info->kind == platform::FileKind::Regular) {
            // The packed time has a two-second resolution, so files written within the same two
            // seconds tie.
            const std::uint32_t age = platform::PackDosDateTime(info->mtime);
            auto [seen, added] =
                byBase.try_emplace(GenerationBasePath(file), Newest{split.latest.size(), age});
            if (added) {
                split.latest.push_back(file);
            } else if (age > seen->second.age) {
                // A newer generation of a base already listed takes its place there.
                split.older.push_back(split.latest[seen->second.index]);
                split.latest[seen->second.index] = file;
                seen->second.age = age;
            } else {
                // Only a strictly newer age replaces, so on a tie the file earlier in path order
                // stays in latest.
                split.older.push_back(file);
            }
        }
        if (Cancelled(hooks)) break;
    }
    // A file displaced from latest joins older out of path order, so the list is sorted again at
    // the end.
    std::sort(split.older.begin(), split.older.end(), PathLess);
    return split;
}

}  // namespace hx::tools
