#include "engine/restore/RestoreFolder.h"

#include "engine/copy/CopyCompletion.h"
#include "engine/copy/CopyFileBuffered.h"
#include "engine/copy/DestFolders.h"
#include "engine/copy/FolderModes.h"
#include "engine/copy/OrderedCopies.h"
#include "engine/copy/StaleTemporaries.h"
#include "engine/copy/WriteRoot.h"
#include "engine/item/DestinationDelete.h"
#include "engine/progress/ProgressCounters.h"
#include "engine/restore/CollectRestoreList.h"
#include "engine/restore/RestoreLines.h"
#include "platform/Attributes.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

// A target that failed to be replaced still ends with the backed-up attributes. They are
// given to the restored file itself, reached beneath the restore folder, never through a
// symlink in the tree or at its place: the file a link points to is not part of the restore.
void ReportRestore(Engine& engine, const CopyRoots& roots, bool copied, const std::string& source,
                   const std::string& target) {
    RunState& run = engine.run();
    if (copied) {
        WriteRestoredLine(engine, source, target);
        return;
    }
    (void)SetAttributesBeneath(roots, target, platform::GetAttributes(source));
    if (run.LastErrorCode != 0) WriteRestoreError(engine, run.LastErrorCode, source, target);
}

// An existing read-only, hidden or system target can be replaced once it has the archive
// attribute alone. A copy gives the target the source's attributes itself.
void PrepareTarget(const CopyRoots& roots, bool missing, const std::string& target) {
    if (!missing) (void)GiveArchiveOnlyBeneath(roots, target);
}

// The window's progress bar spans the steps made so far and one per file still to restore,
// so it moves with the files restored. Each file steps it once it is done (or passed over).
void SetProgressRange(Engine& engine, const UpdateList& list) {
    RunState& run = engine.run();
    if (!run.ShowProgress) return;
    std::size_t files = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        files += !list.IsFolder(i);
    run.ProgressTotal = engine.host().ProgressPosition() + static_cast<std::int32_t>(files);
    engine.host().SetProgressMaximum(run.ProgressTotal);
}

}  // namespace

bool RestoreFolder(Engine& engine, const std::string& backup, const std::string& restoreFolder) {
    RunState& run = engine.run();
    EngineHost& host = engine.host();
    if (restoreFolder.empty()) return false;
    const std::string root = platform::WithTrailingSep(restoreFolder);
    const CopyRoots roots{root, ""};
    StartSweeps(engine);
    ForgetUnmadeFolders(engine);

    if (!run.CancelRequested)
        host.AddResultLine("リストアファイル　取得中..." + platform::DisplayPath(root));
    UpdateList list;
    CollectRestoreList(engine, list, backup, root);
    if (run.CancelRequested) return true;
    // The files of the restore folder itself have no pair of their own that would make it, as
    // a subfolder's pair makes the subfolder: without it made first they would fail, and those
    // of its subfolders be restored. One that cannot be made is named, and nothing restored.
    if (!platform::StatPath(root) && !EnsureDestFolders(engine, roots, root, backup)) return true;
    host.AddResultLine("復元処理中...　" + platform::DisplayPath(root));
    SetProgressRange(engine, list);

    // Plain copies go to worker threads unless every step must pump the window's messages.
    const bool parallel = engine.copyWorkers() > 0 && !run.FixedCopyBuffer;
    OrderedCopies copies(engine, roots, [&engine, &roots](CopyPipeline::Done& done) {
        StepProgress(engine);
        const bool copied = done.outcome.end == CopyEnd::Copied;
        if (!copied) engine.run().LastErrorCode = done.outcome.error;
        ReportRestore(engine, roots, copied, done.source, done.dest);
    });
    std::string knownFolder;  // the last target folder seen to exist
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (run.CancelRequested) break;
        const std::string source = list.SourcePath(i);
        const std::string target = list.DestPath(i);
        const std::string folder = target.substr(0, target.rfind(platform::kSep));
        if (folder != knownFolder) {
            if (IsFolderOfTheTree(roots, folder)) {
                knownFolder = folder;
                // Before the first copy into it, while no copy of ours writes there.
                SweepFolderOnce(engine, roots, folder);
            } else {
                NoteNewFolder(engine, folder);  // a folder made now holds nothing stale
                if (i + 1 < list.size() && list.DestPath(i + 1).find(target) != std::string::npos) {
                    copies.SettleFoldersOf(source, target);
                    copies.WithFolderLinesInOrder(
                        [&] { EnsureDestFolders(engine, roots, target, source); });
                }
            }
        }
        // A symlink at the target's name that leads to the backed-up file is no copy of it.
        if (list.IsFolder(i) || source == target ||
            (!list.DestMissing(i) && platform::IsSameFile(target, source) && !IsSymlink(target))) {
            continue;
        }
        // Its folder could not be made, as its line has said.
        if (LiesInUnmadeFolder(engine, target)) {
            StepProgress(engine);
            continue;
        }
        run.LastErrorCode = 0;
        PrepareTarget(roots, list.DestMissing(i), target);
        if (parallel) {
            CopyPlan plan = CopyPlanFor(engine, roots, target);
            plan.targetAbsent = list.DestMissing(i);
            if (copies.Submit(source, target, plan)) continue;
        }
        StepProgress(engine);
        ReportRestore(engine, roots, CopyFileBuffered(engine, roots, source, target), source,
                      target);
    }
    copies.Finish();
    // Once the content is written (or the restore cancelled): a private folder's copy is never
    // open while it fills, and never stays private.
    GiveFolderModes(roots, list);
    return true;
}

}  // namespace hx::engine
