#include "engine/item/BackupItem.h"

#include "engine/copy/DestFolders.h"
#include "engine/copy/DestinationRoot.h"
#include "engine/copy/FolderModes.h"
#include "engine/copy/StaleTemporaries.h"
#include "engine/item/EmptyFolderRemoval.h"
#include "engine/item/EmptySourceGuard.h"
#include "engine/item/ItemContext.h"
#include "engine/item/ItemLines.h"
#include "engine/item/KindChanges.h"
#include "engine/item/OtherSourceCopies.h"
#include "engine/item/PairLoop.h"
#include "engine/item/SyncDeletion.h"
#include "engine/item/SyncGuards.h"
#include "engine/item/SyncListing.h"
#include "engine/progress/ProgressCounters.h"
#include "engine/update/CollectUpdateList.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

UpdateRequest RequestFor(const ItemContext& item) {
    const BackupItemArgs& args = item.args;
    UpdateRequest request;
    request.sourcePath = args.sourcePath;
    request.destRoot = item.destRoot;
    request.generationFolder = item.generationFolder;
    request.subfolders = args.subfolders;
    request.generations = args.generations;
    request.noNewFiles = args.noNewFiles;
    request.compareMode = args.compareMode;
    request.nameCase = args.nameCase;
    request.generationCount = args.generationCount;
    const PatternOptions& options = item.engine.options();
    if (options.sync() && options.moveOrphans()) request.moveFolder = options.moveFolder();
    return request;
}

// Orphans are only what the source walk did not strike; after an incomplete walk they include
// files that still have a source, so nothing may be deleted or moved on their strength.
void RefuseSyncAfterIncompleteWalk(ItemContext& item) {
    const std::string& source = item.args.sourcePath;
    const std::string why = platform::StatPath(source) ? "バックアップ元を一部読み取れませんでした"
                                                       : "バックアップ元が見つかりません";
    WriteRefusal(item, SyncRefusalText(why, source));
}

// A destination that is the source folder itself, by another name or through a symlink: every
// copy would be its own source, and the item would end with nothing backed up and no error.
bool WritesOntoItsSource(const ItemContext& item) {
    const std::string& source = item.args.sourcePath;
    const std::string folder =
        source.ends_with(platform::kSep) ? source : platform::ParentWithSep(source);
    const std::string realFolder = ResolvedFolder(folder);
    return ResolvedFolder(item.destRoot) == realFolder ||
           (item.engine.options().keepTree() &&
            ResolvedFolder(item.destRoot + platform::StripRoot(folder)) == realFolder);
}

}  // namespace

bool BackupItem(Engine& engine, const BackupItemArgs& given) {
    RunState& run = engine.run();
    if (given.destinationPath.empty()) return false;
    // A source such as "/../x/" would otherwise be mapped above the destination root.
    BackupItemArgs args = given;
    args.sourcePath = platform::LexicallyNormal(given.sourcePath);

    ItemContext item = ItemContextFor(engine, args);
    const DestinationRootPins pins(engine);
    // A root the run found before and that has gone since: its line says so, once.
    if (!KeepsDestinationRoot(engine, item.destRoot)) return true;
    if (WritesOntoItsSource(item)) {
        WriteRefusal(item,
                     "バックアップしません（バックアップ先がバックアップ元と同じフォルダです）  " +
                         platform::DisplayPath(item.destRoot));
        return true;
    }
    StartSweeps(engine);
    ForgetUnmadeFolders(engine);
    engine.state().Now = args.now;

    SyncGuard guard(item.destRoot, item.generationFolder, engine.options().moveFolder(),
                    args.sourcePath, engine.protectedPlaces());
    SyncList sync(ListSyncTargets(item, guard));

    if (!run.CancelRequested) NoteItemPhase(engine, args.itemIndex, 2);
    UpdateList list;
    const bool complete = CollectUpdateList(engine, RequestFor(item), list, sync);
    if (run.CancelRequested) return true;
    NoteItemPhase(engine, args.itemIndex, 3);

    const bool madeWay = MakeWayForKindChanges(item, list, sync, guard, complete);
    if (run.CancelRequested) return true;
    const bool copiedAll = CopyPairs(item, list);
    // Also after a cancel: no folder made private while it filled stays so.
    GiveFolderModes(item.roots, list);
    if (!copiedAll) return true;

    if (!madeWay || sync.empty() || run.DeleteAborted) return true;
    if (!complete) {
        RefuseSyncAfterIncompleteWalk(item);
        return true;
    }
    // Nothing is deleted from a root that has gone, nor from what stands in its place now.
    if (!KeepsDestinationRoot(engine, item.destRoot)) return true;
    std::vector<std::string> orphans = sync.Remaining();
    KeepCopiesOfEmptySources(item, sync.EmptySources(), orphans);
    KeepCopiesOfOtherSources(item, orphans);
    std::vector<std::string> emptyFolders;
    if (!DeleteOrphans(item, orphans, guard, emptyFolders)) return true;
    if (engine.options().removeOrphanFolders() && !emptyFolders.empty())
        RemoveEmptyFolders(item, emptyFolders, guard);
    return true;
}

}  // namespace hx::engine
