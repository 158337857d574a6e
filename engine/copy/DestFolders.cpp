#include "engine/copy/DestFolders.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <set>

#include "engine/base/ResultLines.h"
#include "engine/copy/DestinationRoot.h"
#include "engine/copy/FileMetadata.h"
#include "engine/copy/WriteRoot.h"
#include "engine/listtext/ReportTexts.h"
#include "engine/progress/ProgressCounters.h"
#include "platform/Attributes.h"
#include "platform/BeneathFolder.h"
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

// Beneath a root, a symlink on the way is no folder of the tree: it is replaced when made.
bool FolderIsThere(const CopyRoots& roots, const std::string& folder) {
    const std::string root = WriteRootFor(roots, platform::WithTrailingSep(folder));
    return root.empty() ? platform::StatPath(folder).ok()
                        : IsThereBeneath(platform::BeneathFolder::Open(root, folder));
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

// Creates every missing level of `dest` from the top down (see ForceDestFolders); `failed`
// names the level that could not be made.
Status MakeLevels(Engine& engine, const CopyRoots& roots, const std::string& dest,
                  const std::string& source, std::string& failed) {
    const std::string folder = platform::WithoutTrailingSep(dest);
    if (IsTopLevel(folder) || FolderIsThere(roots, folder)) return Status::Ok();
    if (Status above = MakeLevels(engine, roots, platform::ParentWithSep(folder),
                                  platform::ParentWithSep(source), failed);
        !above) {
        return above;
    }
    // A root gone since the run found it is never made again, nor anything in its place.
    if (!DestinationRootHolds(engine, roots.destRoot)) return Status::Error(ENOENT);
    Status made = CreateDestFolder(engine, roots, folder, source).status();
    if (!made) failed = folder;
    return made;
}

// "Error:<code> フォルダ作成  F --- <system text>": pane (among the lines of the copies before
// it), error count and error log. The files beneath F are not tried one by one: each would
// only fail for the missing folder and hide its name in as many lines.
void WriteUnmadeFolder(Engine& engine, int code, const std::string& folder) {
    RunState& run = engine.run();
    engine.state().UnmadeFolders.insert(folder);
    std::string line = ErrorLineText(code, "フォルダ作成  " + PanePath(engine, folder));
    if (auto* held = engine.state().HeldFolderLines)
        held->push_back(std::move(line));
    else
        WriteFolderLine(engine, line);
    run.ErrorCount += 1;
    if (run.LogEnabled) {
        engine.host().WriteErrorLogLine(
            ErrorLineText(code, "フォルダ作成  " + platform::DisplayPath(folder)) + " " +
            LogTimeText(engine.state().Now ? engine.state().Now() : std::time(nullptr)));
    }
}

}  // namespace

bool EnsureDestFolders(Engine& engine, const CopyRoots& roots, const std::string& destFile,
                       const std::string& sourceFile) {
    if (LiesInUnmadeFolder(engine, destFile)) return false;
    std::string failed;
    if (Status made = MakeLevels(engine, roots, ContainingFolder(destFile),
                                 ContainingFolder(sourceFile), failed);
        !made) {
        // A lost root has had its line: the folders beneath it are not named one by one.
        if (!DestinationRootLost(engine)) WriteUnmadeFolder(engine, made.error(), failed);
        return false;
    }
    CopyFolderInfoChain(engine, roots, ContainingFolder(destFile), ContainingFolder(sourceFile));
    return true;
}

bool LiesInUnmadeFolder(Engine& engine, const std::string& path) {
    const std::set<std::string>& unmade = engine.state().UnmadeFolders;
    if (unmade.empty()) return false;
    for (std::size_t end = path.find(platform::kSep, 1); end != std::string::npos;
         end = path.find(platform::kSep, end + 1)) {
        if (unmade.contains(path.substr(0, end))) return true;
    }
    return false;
}

void ForgetUnmadeFolders(Engine& engine) {
    engine.state().UnmadeFolders.clear();
}

Status ForceDestFolders(Engine& engine, const CopyRoots& roots, const std::string& dest,
                        const std::string& source) {
    std::string failed;
    return MakeLevels(engine, roots, dest, source, failed);
}

void WriteFolderLine(Engine& engine, const std::string& text) {
    CountLogLine(engine);
    engine.host().AddResultLine(text);
}

Result<bool> CreateDestFolder(Engine& engine, const CopyRoots& roots, const std::string& dest,
                              const std::string& source) {
    const std::string root = WriteRootFor(roots, platform::WithTrailingSep(dest));
    // Beneath a root, made from the root down without following a symlink: a link planted in
    // the tree must not lead the new folder, and every file after it, elsewhere; a link at the
    // folder's own name is no copy of it and is replaced. Private until its content is written
    // (GiveFolderModes).
    auto made = engine.fs().MakeFolder(root, dest, root.empty() ? 0777 : 0700);
    if (!made) return made;
    const bool created = *made;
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
