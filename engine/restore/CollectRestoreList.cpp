#include "engine/restore/CollectRestoreList.h"

#include <optional>
#include <vector>

#include "engine/copy/WriteRoot.h"
#include "engine/restore/RestoreLines.h"
#include "platform/DirectoryWalk.h"
#include "platform/FileInfo.h"
#include "platform/OpenFolder.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

void Collect(Engine& engine, UpdateList& list, const std::string& backup, const std::string& root,
             const std::string& restoreFolder, std::optional<UpdateList::FolderId> pair) {
    if (engine.run().CancelRequested) return;
    // An entry's kind is all the listing needs: the folder's record gives it without a look
    // at the file.
    std::vector<platform::NamedKind> entries;
    std::string backupFolder = backup;
    auto item = platform::StatPath(backup);
    if (item && item->kind == platform::FileKind::Regular && !backup.ends_with(platform::kSep)) {
        entries.push_back(platform::NamedKind{platform::FileNameOf(backup), item->kind});
        backupFolder = platform::ParentWithSep(backup);
    } else {
        auto listed = platform::ListDirectoryKinds(backup);
        if (!listed) {
            // Silence here would make a restore with missing files look complete.
            WriteRestoreError(engine, listed.error(), backup);
            return;
        }
        entries = std::move(*listed);
    }

    // A subfolder's pair already registered its paths.
    const UpdateList::FolderId folder =
        pair && backupFolder == backup ? *pair : list.AddFolder(backupFolder, restoreFolder);
    // Targets are looked for by name in their open folder, not by their whole path again; a
    // folder behind a symlink in the restore folder holds no target.
    const platform::OpenFolder targets(WriteRootFor(CopyRoots{root, ""}, restoreFolder),
                                       restoreFolder);
    int newFiles = 0;
    for (const platform::NamedKind& entry : entries) {
        if (entry.kind == platform::FileKind::Directory) {
            const std::string subBackup = backup + entry.name + platform::kSep;
            const std::string subRestore = restoreFolder + entry.name + platform::kSep;
            const UpdateList::FolderId sub = list.AddFolderPair(subBackup, subRestore);
            Collect(engine, list, subBackup, root, subRestore, sub);
            continue;
        }
        const bool missing = !targets.Stat(entry.name);
        list.AddFile(folder, entry.name, entry.name, missing);
        // The bar waits for the copies: a listed file is not restored yet.
        if (!missing) continue;
        if (++newFiles > 5) {
            newFiles = 0;
            engine.host().ProcessPendingMessages();
        }
    }
}

}  // namespace

void CollectRestoreList(Engine& engine, UpdateList& list, const std::string& backup,
                        const std::string& restoreFolder) {
    Collect(engine, list, backup, restoreFolder, restoreFolder, std::nullopt);
}

}  // namespace hx::engine
