/*
 * Finds the orphans that stand where a copy of the other kind must go and clears them before
 * copying. KindChangedCopies looks up each update-list path in its flipped form (a file name with
 * a separator added, a folder name without it) among the sync list's remaining entries.
 * MakeWayForKindChanges deletes or moves the matches through DeleteOrphans, removes the emptied
 * folders and strikes every match from the sync list.
 */
#include "engine/item/KindChanges.h"

#include <string_view>
#include <unordered_map>

#include "engine/item/DestinationDelete.h"
#include "engine/item/EmptyFolderRemoval.h"
#include "engine/item/SyncDeletion.h"
#include "platform/Paths.h"

namespace hx::engine {

std::vector<std::string> KindChangedCopies(const UpdateList& list,
                                           const std::vector<std::string>& remaining) {
    std::vector<std::string> changed;
    if (remaining.empty()) return changed;
    // Views into `remaining`, looked up by the exact string, so letter case counts.
    std::unordered_map<std::string_view, std::size_t> byPath;
    for (std::size_t j = 0; j < remaining.size(); ++j)
        byPath.emplace(remaining[j], j);

    std::vector<bool> taken(remaining.size(), false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string dest = list.DestPath(i);
        // Example: a file "/b/x" looks for a folder orphan "/b/x/", and a folder "/b/y/" looks for
        // a file orphan "/b/y".
        const std::string other =
            list.IsFolder(i) ? platform::WithoutTrailingSep(dest) : dest + platform::kSep;
        const auto found = byPath.find(other);
        if (found == byPath.end()) continue;
        if (list.IsFolder(i) && IsSymlink(other)) continue;
        taken[found->second] = true;
    }
    for (std::size_t j = 0; j < remaining.size(); ++j) {
        if (!taken[j]) continue;
        const std::string& top = remaining[j];
        changed.push_back(top);
        if (!top.ends_with(platform::kSep)) continue;
        // A folder's entries follow it in the list, and none of them has a source: the source
        // has a file at the folder's name.
        while (j + 1 < remaining.size() && remaining[j + 1].starts_with(top))
            changed.push_back(remaining[++j]);
    }
    return changed;
}

bool MakeWayForKindChanges(ItemContext& item, const UpdateList& list, SyncList& sync,
                           const SyncGuard& guard, bool complete) {
    if (!complete || sync.empty() || item.engine.run().DeleteAborted) return true;
    const std::vector<std::string> changed = KindChangedCopies(list, sync.Remaining());
    if (changed.empty()) return true;
    std::vector<std::string> orphanFolders;  // gathered only with the option; all are removed
    const bool goOn = DeleteOrphans(item, changed, guard, orphanFolders);
    if (goOn) {
        std::vector<std::string> folders;
        for (const std::string& path : changed) {
            if (path.ends_with(platform::kSep)) folders.push_back(path);
        }
        RemoveEmptyFolders(item, folders, guard);
    }
    // Struck even when goOn is false, so no later Remaining call lists these paths.
    for (const std::string& path : changed)
        sync.Strike(path);
    return goOn;
}

}  // namespace hx::engine
