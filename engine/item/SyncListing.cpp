#include "engine/item/SyncListing.h"

#include <algorithm>

#include "engine/copy/WriteRoot.h"
#include "engine/listing/TreeListing.h"
#include "engine/progress/ProgressCounters.h"
#include "platform/Paths.h"

namespace hx::engine {

std::string SourceRootPrefix(const std::string& sourcePath) {
    return platform::IsNetworkPath(sourcePath) ? "/" : "";
}

std::vector<std::string> ListSyncTargets(ItemContext& item, SyncGuard& guard) {
    Engine& engine = item.engine;
    RunState& run = engine.run();
    const BackupItemArgs& args = item.args;
    std::vector<std::string> entries;
    if (!engine.options().sync()) return entries;

    item.keepTree = engine.options().keepTree();
    run.SourceDrivePrefix = SourceRootPrefix(args.sourcePath);
    std::string syncRoot;
    if (item.keepTree) {
        syncRoot = item.destRoot + platform::StripRoot(args.sourcePath);
    } else if (run.ListDestinationOnce) {
        run.ListDestinationOnce = false;
        syncRoot = item.destRoot;
    } else {
        return entries;
    }
    // Behind a symlink in the destination lies no copy of the tree, and nothing to delete.
    if (!IsReachedBeneath(item.roots, syncRoot)) return entries;
    if (!run.CancelRequested) NoteItemPhase(engine, args.itemIndex, 1);
    // An incomplete listing only leaves orphans undetected; what it did list is real.
    (void)ListTree(engine, entries, syncRoot,
                   [&](const std::string& folder, const platform::FolderIdentity& identity) {
                       guard.NoteListedFolder(folder, identity, engine.protectedFolderAt(identity));
                   });
    std::erase_if(entries, [&](const std::string& entry) { return !guard.MayTouch(entry); });
    return entries;
}

}  // namespace hx::engine
