/*
 * Walks the orphan list once, in order, and decides each entry's fate. Each step first pumps
 * pending window messages and checks for a cancel. With `removeOrphanFolders`, a folder is
 * gathered into `emptyFolders` before any guard is consulted. Only an existing file goes on: a
 * protected path is passed over, and a file whose real parent has left the root is refused. What
 * is left is either moved with MoveOrphan or deleted through DeleteOrphan. The run's
 * AskBeforeDelete and DeleteAborted flags and the state's NamedSources set are shared with the
 * rest of the run.
 */
#include "engine/item/SyncDeletion.h"

#include "engine/item/DestinationDelete.h"
#include "engine/item/ItemLines.h"
#include "engine/item/OrphanMove.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

// Next goes on with the following orphan; EndItem makes DeleteOrphans return false at once.
enum class Step { Next, EndItem };

// The question is asked only while both the option and the run's AskBeforeDelete flag hold, so
// "Yes to all" silences it for the rest of the run. No leaves the file untouched, and Abort marks
// the run with DeleteAborted.
Step DeleteOrphan(ItemContext& item, const std::string& path) {
    Engine& engine = item.engine;
    RunState& run = engine.run();
    if (engine.options().askBeforeDelete() && run.AskBeforeDelete) {
        switch (engine.host().AskDeletion(platform::DisplayPath(path) + " を削除しますか?")) {
            case DeletionAnswer::Abort:
                WriteDeletionAborted(item);
                run.DeleteAborted = true;
                return Step::EndItem;
            case DeletionAnswer::No:
                return Step::Next;
            case DeletionAnswer::YesToAll:
                run.AskBeforeDelete = false;
                break;
            case DeletionAnswer::Yes:
                break;
        }
    }
    // The attributes change only now that the deletion is decided: a file kept at the
    // question keeps its read-only, hidden and system flags.
    const Status deleted = DeleteDestinationFile(path, engine.options().deleteIgnoringAttributes());
    // A failed delete gets its error line but still returns Next, so one stubborn file does not
    // stop the others.
    if (deleted)
        WriteDeletedLine(item, path);
    else
        WriteDeleteError(item, deleted.error(), path);
    return Step::Next;
}

}  // namespace

// The run-wide NamedSources set is keyed by the kept path's first form, so a source gets its
// refusal line once per run however many entries lie under it. Own files (source false) are passed
// over without a line.
bool PassOverProtected(ItemContext& item, const SyncGuard& guard, const std::string& entry) {
    const SyncGuard::KeptPath* kept = guard.ProtectedBy(entry);
    if (kept == nullptr) return false;
    if (kept->source && item.engine.state().NamedSources.insert(kept->forms.front()).second) {
        WriteRefusal(item,
                     SyncRefusalText("バックアップ元がバックアップ先の中にあります", kept->shown));
    }
    return true;
}

bool DeleteOrphans(ItemContext& item, const std::vector<std::string>& orphans,
                   const SyncGuard& guard, std::vector<std::string>& emptyFolders) {
    Engine& engine = item.engine;
    const PatternOptions& options = engine.options();
    for (const std::string& path : orphans) {
        // Deleting many thousand orphans takes a while: the window must stay answering and a
        // cancel must stop it, not wait for the last one.
        engine.host().ProcessPendingMessages();
        if (engine.run().CancelRequested) return false;
        // Folders are only gathered here: IsExistingFile below is false for them, so the guards
        // that follow are never applied to a folder in this loop.
        if (options.removeOrphanFolders() && platform::IsExistingFolder(path))
            emptyFolders.push_back(path);
        // The list was made earlier; a file gone since then is skipped silently.
        if (!platform::IsExistingFile(path)) continue;
        if (PassOverProtected(item, guard, path)) continue;
        // StillInside resolves the parent with realpath at this moment, so a folder replaced by a
        // link leading out of the root since the listing is refused rather than followed.
        if (!guard.StillInside(path)) {
            WriteRefusal(item, "ファイル削除を行いません（バックアップ先の外にあります）  " +
                                   platform::DisplayPath(path));
            continue;
        }
        // A symlink is never moved, because the copy would take what it points to; it falls
        // through to deletion as a link.
        if (options.moveOrphans() && !IsSymlink(path)) {
            const std::string moveFolder = options.moveFolder();
            // The move folder is checked for each file. A refusal ends the item at the first file,
            // with nothing of it moved.
            const std::string refusal = MoveFolderRefusal(moveFolder, item.destRoot);
            if (!refusal.empty()) {
                WriteRefusal(item, refusal);
                return false;
            }
            MoveOrphan(item, path, moveFolder);
            continue;
        }
        if (DeleteOrphan(item, path) == Step::EndItem) return false;
    }
    return true;
}

}  // namespace hx::engine
