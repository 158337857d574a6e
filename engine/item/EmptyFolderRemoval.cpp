/*
 * Maps each destination folder back to its source folder and removes it when that source is no
 * longer a folder, the guard still places it inside and no protected path is involved. Only a
 * removal that succeeds writes a line.
 */
#include "engine/item/EmptyFolderRemoval.h"

#include "engine/item/ItemLines.h"
#include "engine/item/SyncDeletion.h"
#include "platform/FileEntries.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

std::string SourceFolderOf(const ItemContext& item, const std::string& destFolder) {
    const std::string below = destFolder.substr(item.destRoot.size());
    // Example: root "/b/" and folder "/b/home/x/" give below "home/x/". In the keep-tree layout
    // the source is the run's drive prefix, a separator, then "home/x/".
    if (item.keepTree) return item.engine.run().SourceDrivePrefix + platform::kSep + below;
    const std::string& source = item.args.sourcePath;
    const std::string sourceFolder =
        source.ends_with(platform::kSep) ? source : platform::ParentWithSep(source);
    return sourceFolder + below;
}

void RemoveEmptyFolders(ItemContext& item, const std::vector<std::string>& folders,
                        const SyncGuard& guard) {
    // Backwards, so that a removed child no longer keeps its parent from being empty when the
    // parent's turn comes.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        item.engine.host().ProcessPendingMessages();
        if (item.engine.run().CancelRequested) return;
        const std::string& folder = *it;
        // A file at the source folder's name is no source of the folder: the folder's
        // content has none either.
        const auto source = platform::StatPath(SourceFolderOf(item, folder));
        if (source && source->kind == platform::FileKind::Directory) continue;
        if (!guard.StillInside(folder)) continue;
        if (PassOverProtected(item, guard, folder)) continue;
        if (platform::RemoveEmptyFolder(platform::WithoutTrailingSep(folder)))
            WriteEmptyFolderRemoved(item, folder);
    }
}

}  // namespace hx::engine
