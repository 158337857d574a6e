/*
 * Keeps the destination root, the generation folder (only with generations) and the move folder,
 * each only when given as an absolute path, and identifies them by device and inode so the walk
 * can tell them among source entries and pass them over with a notice line. A folder not found at
 * construction is looked for again on each FindOwnFolders call, so one made later is matched from
 * then on.
 */
#include "engine/update/FoldersPassedOver.h"

#include "engine/update/CollectUpdateList.h"
#include "engine/update/UpdateNotices.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

using platform::DirEntry;
using platform::FileKind;

FoldersPassedOver::FoldersPassedOver(const UpdateRequest& request) {
    // An empty or relative path is never compared, as it names no fixed folder.
    const auto add = [this](const std::string& folder, const char* what) {
        if (!folder.empty() && folder.front() == platform::kSep) folders_.push_back({folder, what});
    };
    add(request.destRoot, "バックアップ先です");
    if (request.generations) add(request.generationFolder, "世代フォルダです");
    add(request.moveFolder, "移動先フォルダです");
    FindOwnFolders();
}

void FoldersPassedOver::FindOwnFolders() {
    for (Folder& folder : folders_) {
        if (folder.found) continue;
        auto info = platform::StatFolder(folder.path);
        if (!info) continue;
        folder.found = true;
        folder.device = info->device;
        folder.inode = info->inode;
    }
}

// Only entries of kind Directory can match; a folder link is never entered anyway, as
// FoldersToEnter requires Directory.
const FoldersPassedOver::Folder* FoldersPassedOver::FolderOf(const DirEntry& entry) const {
    if (entry.info.kind != FileKind::Directory) return nullptr;
    for (const Folder& folder : folders_) {
        if (folder.found && folder.device == entry.info.device &&
            folder.inode == entry.info.inode) {
            return &folder;
        }
    }
    return nullptr;
}

std::vector<bool> FoldersPassedOver::FoldersToEnter(const std::vector<DirEntry>& entries) const {
    std::vector<bool> enter(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        enter[i] = entries[i].info.kind == FileKind::Directory && !FolderOf(entries[i]);
    return enter;
}

void FoldersPassedOver::WriteNotice(Engine& engine, const std::string& source,
                                    const DirEntry& entry) const {
    const std::string path = source + entry.name;
    // A folder link's line shows its target, or "?" when that cannot be read; an entry matching no
    // kept folder gets no line.
    if (entry.info.kind == FileKind::FolderLink) {
        auto target = platform::SymlinkTarget(path);
        WriteUpdateNotice(engine, "バックアップしません（フォルダへのリンクです）  " +
                                      platform::DisplayPath(path) + " -> " +
                                      (target ? platform::DisplayPath(*target) : "?"));
    } else if (const Folder* folder = FolderOf(entry)) {
        WriteUpdateNotice(engine, std::string("バックアップしません（") + folder->what + "）  " +
                                      platform::DisplayPath(path + platform::kSep));
    }
}

}  // namespace hx::engine
