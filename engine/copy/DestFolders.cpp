#include "engine/copy/DestFolders.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "engine/copy/FileMetadata.h"
#include "engine/copy/WriteRoot.h"
#include "engine/progress/ProgressCounters.h"
#include "platform/Attributes.h"
#include "platform/BeneathFolder.h"
#include "platform/FileEntries.h"
#include "platform/FileInfo.h"
#include "platform/FileTimes.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

// No level above: the root, an empty path, or a path without any separator.
bool IsTopLevel(const std::string& folder) {
    if (folder.empty() || platform::IsRoot(folder)) return true;
    std::string parent = platform::WithoutTrailingSep(platform::ParentWithSep(folder));
    return parent.empty() || parent == folder;
}

// What a look from the root found: a folder, or something in the way that making the folder
// cannot mend (a file at a level's name). Only a missing level or a symlink is to be made.
bool IsThereBeneath(const Result<platform::BeneathFolder>& reached) {
    return reached || (reached.error() != ENOENT && reached.error() != ELOOP);
}

std::string ContainingFolder(const std::string& filePath) {
    return platform::WithoutTrailingSep(platform::ParentWithSep(filePath));
}

bool ContainsNoCase(const std::string& text, const std::string& word) {
    auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

}  // namespace

void EnsureDestFolders(Engine& engine, const CopyRoots& roots, const std::string& destFile,
                       const std::string& sourceFile) {
    (void)ForceDestFolders(engine, roots, ContainingFolder(destFile), ContainingFolder(sourceFile));
    CopyFolderInfoChain(engine, roots, ContainingFolder(destFile), ContainingFolder(sourceFile));
}

Status ForceDestFolders(Engine& engine, const CopyRoots& roots, const std::string& dest,
                        const std::string& source) {
    const std::string folder = platform::WithoutTrailingSep(dest);
    if (IsTopLevel(folder)) return Status::Ok();
    // Beneath a root, a symlink on the way is no folder of the tree: it is replaced below.
    const std::string root = WriteRootFor(roots, platform::WithTrailingSep(folder));
    if (root.empty() ? platform::StatPath(folder).ok()
                     : IsThereBeneath(platform::BeneathFolder::Open(root, folder))) {
        return Status::Ok();
    }
    if (Status above = ForceDestFolders(engine, roots, platform::ParentWithSep(folder),
                                        platform::ParentWithSep(source));
        !above) {
        return above;
    }
    return CreateDestFolder(engine, roots, folder, source).status();
}

void WriteFolderLine(Engine& engine, const std::string& text) {
    CountLogLine(engine);
    engine.host().AddResultLine(text);
}

Result<bool> CreateDestFolder(Engine& engine, const CopyRoots& roots, const std::string& dest,
                              const std::string& source) {
    bool created = false;
    const std::string root = WriteRootFor(roots, platform::WithTrailingSep(dest));
    if (root.empty()) {
        const Status made = platform::MakeFolder(dest, 0777);
        created = made.ok();
        const int error = made.error();
        if (error != 0 && error != EEXIST) return Result<bool>::Error(error);
        if (error == EEXIST && !platform::IsExistingFolder(dest))
            return Result<bool>::Error(ENOTDIR);
    } else {
        // Made from the root down without following a symlink: a link planted in the tree
        // must not lead the new folder, and every file after it, elsewhere. Private until
        // its content is written (GiveFolderModes).
        auto parent = platform::BeneathFolder::Open(root, platform::ParentWithSep(dest));
        if (!parent) return Result<bool>::Error(parent.error());
        // A symlink at the folder's name is no copy of it: the link goes, a folder takes its
        // place, and what it led to is left alone.
        auto made = platform::MakeRealFolderIn(*parent, platform::FileNameOf(dest), 0700);
        if (!made) return made;
        created = *made;
    }
    if (created) {
        std::string line = "フォルダ作成...　" + platform::DisplayPath(dest);
        if (auto* held = engine.state().HeldFolderLines)
            held->push_back(std::move(line));
        else
            WriteFolderLine(engine, line);
    }
    CopyCompression(platform::WithTrailingSep(source), platform::WithTrailingSep(dest),
                    kMirrorFolderCompression);
    return created;
}

void CopyFolderInfoChain(Engine& engine, const CopyRoots& roots, const std::string& dest,
                         const std::string& source) {
    const std::string folder = platform::WithoutTrailingSep(dest);
    if (IsTopLevel(folder)) return;
    CopyFolderInfoChain(engine, roots, platform::ParentWithSep(folder),
                        platform::ParentWithSep(source));
    CopyFolderInfo(engine, roots, source);
}

void CopyFolderInfo(Engine& engine, const CopyRoots& roots, const std::string& source) {
    EngineState& state = engine.state();
    const std::string mapped = roots.destRoot + platform::StripRoot(source);
    // Every file treats its folder and that folder's parent in turn; remembering both keeps
    // a folder of 10,000 files from being treated 20,000 times.
    if (mapped == state.LastMappedFolder || mapped == state.EarlierMappedFolder) return;
    state.EarlierMappedFolder = std::move(state.LastMappedFolder);
    state.LastMappedFolder = mapped;
    if (!IsReachedBeneath(roots, mapped)) return;
    CopyFolderAttrAndTimes(platform::WithTrailingSep(source), platform::WithTrailingSep(mapped));
}

void CopyFolderAttrAndTimes(const std::string& source, const std::string& dest) {
    auto sourceInfo = platform::StatPath(source);
    auto destInfo = platform::StatPath(dest);
    if (!sourceInfo || !destInfo || destInfo->kind != platform::FileKind::Directory) return;

    std::uint32_t word = platform::GetAttributes(source);
    std::uint32_t value = 0;
    if (word != platform::kAttrInvalid) {
        value = word & (platform::kAttrReadOnly | platform::kAttrHidden | platform::kAttrArchive |
                        platform::kAttrSystem);
        // A system folder shows as system, not hidden.
        if (value & platform::kAttrSystem) value &= ~platform::kAttrHidden;
    }
    if (ContainsNoCase(source, "RECYCLER") &&
        !ContainsNoCase(source, "System Volume Information")) {
        value = 0;
    }
    (void)platform::GiveArchiveOnly(dest);
    const timespec& from = sourceInfo->mtime;
    const timespec& to = destInfo->mtime;
    if (from.tv_sec != to.tv_sec || from.tv_nsec != to.tv_nsec) {
        (void)platform::SetModificationTime(dest, from);
    }
    (void)platform::SetAttributes(dest, value);
    CopyCompression(source, dest, kMirrorFolderCompression);
}

}  // namespace hx::engine
