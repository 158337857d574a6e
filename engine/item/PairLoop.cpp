#include "engine/item/PairLoop.h"

#include <cstdint>

#include "engine/cipher/EncryptedCopy.h"
#include "engine/copy/CopyFileBuffered.h"
#include "engine/copy/DestFolders.h"
#include "engine/copy/FileMetadata.h"
#include "engine/filters/ExclusionFilters.h"
#include "engine/item/DestinationDelete.h"
#include "engine/item/ItemLines.h"
#include "engine/progress/ProgressCounters.h"
#include "platform/Attributes.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

// A copy's attributes are never set through a symlink that stands in the destination:
// the file it points to is not ours.
void SetCopyAttributes(const std::string& dest, std::uint32_t word) {
    if (!IsSymlink(dest)) (void)platform::SetAttributes(dest, word);
}

std::uint32_t ConversionAttributes(const PatternOptions& options) {
    std::uint32_t word = 0;
    if (options.CBox25()) word += platform::kAttrReadOnly;
    if (options.CBox26()) word += platform::kAttrArchive;
    if (options.CBox28()) word += platform::kAttrHidden;
    if (options.CBox29()) word += platform::kAttrSystem;
    return word;
}

// Creates the folder of a pair ahead of its content: with CBox21 every folder, otherwise only
// one that the next pair lies in, so an empty source folder gets no copy.
void MakeFolderAhead(ItemContext& item, const UpdateList& list, std::size_t i,
                     const std::string& source, const std::string& dest) {
    const BackupItemArgs& args = item.args;
    bool wanted = item.engine.options().CBox21();
    if (!wanted) {
        wanted = i + 1 < list.size() && list.DestPath(i + 1).find(dest) != std::string::npos;
    }
    if (wanted && PassesExcludeList(source, args.exclusionList))
        EnsureDestFolders(item.engine, dest, source);
}

bool PassesFilters(ItemContext& item, const std::string& source) {
    const BackupItemArgs& args = item.args;
    return PassesAllFilters(item.engine, source,
                            args.extensionList.empty() ? nullptr : &args.extensionList,
                            args.exclusionList, args.sizeExclusion, args.size, args.sizeMode);
}

// The folders of the last file copied, made sure of for it. Files that follow in the same
// folder need no second look: the folders exist, and their metadata has just been copied.
struct EnsuredFolders {
    std::string source;
    std::string dest;
};

void EnsureFoldersOnce(Engine& engine, EnsuredFolders& ensured, const std::string& source,
                       const std::string& dest) {
    const std::string sourceFolder = platform::ParentWithSep(source);
    const std::string destFolder = platform::ParentWithSep(dest);
    if (sourceFolder == ensured.source && destFolder == ensured.dest) return;
    EnsureDestFolders(engine, dest, source);
    ensured = {sourceFolder, destFolder};
}

bool CopyPair(ItemContext& item, EnsuredFolders& ensured, const std::string& source,
              const std::string& dest) {
    Engine& engine = item.engine;
    const PatternOptions& options = engine.options();
    EnsureFoldersOnce(engine, ensured, source, dest);
    bool copied;
    if (options.CBox24()) {
        const std::uint32_t word = ConversionAttributes(options);
        copied = CopyItemFile(item, source, dest);
        if (options.CBox27()) CopyCompression(source, dest, kForceFileCompression);
        SetCopyAttributes(dest, word);
    } else {
        copied = CopyItemFile(item, source, dest);
    }
    if (!copied && item.args.retry && platform::IsExistingFile(dest)) {
        // A read-only copy cannot be replaced; given archive alone, it can.
        const std::uint32_t word = platform::GetAttributes(source);
        if (!IsSymlink(dest)) (void)platform::GiveArchiveOnly(dest);
        copied = CopyItemFile(item, source, dest);
        SetCopyAttributes(dest, word);
    }
    return copied;
}

}  // namespace

bool CopyItemFile(ItemContext& item, const std::string& source, const std::string& dest) {
    const TCryptItem& crypt = item.args.encryption;
    if (!crypt.on) return CopyFileBuffered(item.engine, source, dest);
    if (crypt.mode == 1) return EncryptCopyFile(item.engine, source, dest, crypt.key);
    return DecryptCopyFile(item.engine, source, dest, crypt.key);
}

bool CopyPairs(ItemContext& item, const UpdateList& list) {
    Engine& engine = item.engine;
    RunState& run = engine.run();
    std::string knownFolder;  // the last folder seen to exist: a file's folder is looked at once
    EnsuredFolders ensured;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (run.CancelRequested) return false;
        const std::string source = list.SourcePath(i);
        const std::string dest = list.DestPath(i);

        const std::string folder = dest.substr(0, dest.rfind(platform::kSep));
        if (folder != knownFolder) {
            if (platform::IsExistingFolder(folder))
                knownFolder = folder;
            else
                MakeFolderAhead(item, list, i, source, dest);
        }
        if (list.IsFolder(i)) continue;
        if (source == dest || platform::IsSameFile(dest, source)) continue;

        StepProgress(engine);
        run.LastErrorCode = 0;
        if (!PassesFilters(item, source)) continue;
        if (CopyPair(item, ensured, source, dest))
            WriteCopiedLines(item, source, dest);
        else if (run.LastErrorCode != 0)
            WriteCopyError(item, run.LastErrorCode, source, dest);
    }
    return true;
}

}  // namespace hx::engine
