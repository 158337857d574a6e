#include "engine/restore/RestoreFolder.h"

#include "engine/copy/CopyFileBuffered.h"
#include "engine/copy/DestFolders.h"
#include "engine/copy/FolderModes.h"
#include "engine/copy/StaleTemporaries.h"
#include "engine/item/DestinationDelete.h"
#include "engine/progress/ProgressCounters.h"
#include "engine/restore/CollectRestoreList.h"
#include "engine/restore/RestoreLines.h"
#include "platform/Attributes.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

void RestorePair(Engine& engine, const std::string& source, const std::string& target) {
    RunState& run = engine.run();
    StepProgress(engine);
    run.LastErrorCode = 0;
    const std::uint32_t word = platform::GetAttributes(source);
    // Attributes are given to the restored file itself, never through a symlink standing at
    // its place: the file it points to is not part of the restore.
    const bool link = IsSymlink(target);
    if (!link) (void)platform::GiveArchiveOnly(target);
    const bool copied = CopyFileBuffered(engine, source, target);
    if (!link || copied) (void)platform::SetAttributes(target, word);
    if (copied)
        WriteRestoredLine(engine, source, target);
    else if (run.LastErrorCode != 0)
        WriteRestoreError(engine, run.LastErrorCode, source, target);
}

}  // namespace

bool RestoreFolder(Engine& engine, const std::string& backup, const std::string& restoreFolder) {
    RunState& run = engine.run();
    EngineHost& host = engine.host();
    if (restoreFolder.empty()) return false;
    const std::string root = platform::WithTrailingSep(restoreFolder);
    engine.state().DestRoot = root;
    engine.state().GenerationRoot.clear();
    StartSweeps(engine);

    if (!run.CancelRequested)
        host.AddResultLine("リストアファイル　取得中..." + platform::DisplayPath(root));
    UpdateList list;
    CollectRestoreList(engine, list, backup, root);
    if (run.CancelRequested) return true;
    host.AddResultLine("復元処理中...　" + platform::DisplayPath(root));

    for (std::size_t i = 0; i < list.size(); ++i) {
        if (run.CancelRequested) break;
        const std::string source = list.SourcePath(i);
        const std::string target = list.DestPath(i);
        const std::string folder = target.substr(0, target.rfind(platform::kSep));
        const bool folderThere = platform::IsExistingFolder(folder);
        // Before the first copy into it; a folder made now holds nothing stale.
        if (folderThere)
            SweepFolderOnce(engine, folder);
        else
            NoteNewFolder(engine, folder);
        if (i + 1 < list.size() && !folderThere &&
            list.DestPath(i + 1).find(target) != std::string::npos) {
            EnsureDestFolders(engine, target, source);
        }
        if (list.IsFolder(i) || source == target ||
            (platform::IsSameFile(target, source) && !IsSymlink(target))) {
            continue;
        }
        RestorePair(engine, source, target);
    }
    if (!run.CancelRequested) GiveFolderModes(engine, list);
    return true;
}

}  // namespace hx::engine
