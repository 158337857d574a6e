#include "engine/item/PairLoop.h"

#include <cstdint>

#include "engine/cipher/EncryptedCopy.h"
#include "engine/copy/CopyCompletion.h"
#include "engine/copy/CopyFileBuffered.h"
#include "engine/copy/CopyPipeline.h"
#include "engine/copy/DestFolders.h"
#include "engine/copy/DestinationRoot.h"
#include "engine/copy/FileMetadata.h"
#include "engine/copy/OrderedCopies.h"
#include "engine/copy/StaleTemporaries.h"
#include "engine/copy/WriteRoot.h"
#include "engine/filters/ExclusionFilters.h"
#include "engine/item/DestinationDelete.h"
#include "engine/item/ItemLines.h"
#include "engine/item/LetterCaseClaims.h"
#include "engine/progress/ProgressCounters.h"
#include "platform/Attributes.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

// A copy's attributes are never set through a symlink that stands in the destination:
// the file it points to is not ours.
void SetCopyAttributes(const ItemContext& item, const std::string& dest, std::uint32_t word) {
    (void)SetAttributesBeneath(item.roots, dest, word);
}

std::uint32_t ConversionAttributes(const PatternOptions& options) {
    std::uint32_t word = 0;
    if (options.convertReadOnly()) word += platform::kAttrReadOnly;
    if (options.convertArchive()) word += platform::kAttrArchive;
    if (options.convertHidden()) word += platform::kAttrHidden;
    if (options.convertSystem()) word += platform::kAttrSystem;
    return word;
}

// Creates the folder of a pair ahead of its content: with `emptyFolders` every folder, otherwise
// only one that the next pair lies in, so an empty source folder gets no copy.
void MakeFolderAhead(ItemContext& item, const UpdateList& list, std::size_t i,
                     const std::string& source, const std::string& dest) {
    const BackupItemArgs& args = item.args;
    bool wanted = item.engine.options().emptyFolders();
    if (!wanted) {
        wanted = i + 1 < list.size() && list.DestPath(i + 1).find(dest) != std::string::npos;
    }
    if (wanted && PassesExcludeList(source, args.exclusions))
        EnsureDestFolders(item.engine, item.roots, dest, source);
}

bool PassesFilters(ItemContext& item, const std::string& source) {
    const BackupItemArgs& args = item.args;
    return PassesAllFilters(item.engine, source,
                            args.extensionList.empty() ? nullptr : &args.extensionList,
                            args.exclusions, args.sizeExclusion, args.size, args.sizeMode);
}

// The folders of the last file copied, made sure of for it. Files that follow in the same
// folder need no second look: the folders exist, and their metadata has just been copied.
struct EnsuredFolders {
    std::string source;
    std::string dest;
};

bool AreEnsured(const EnsuredFolders& ensured, const std::string& source, const std::string& dest) {
    return platform::ParentWithSep(source) == ensured.source &&
           platform::ParentWithSep(dest) == ensured.dest;
}

void EnsureFoldersOnce(ItemContext& item, EnsuredFolders& ensured, const std::string& source,
                       const std::string& dest) {
    if (AreEnsured(ensured, source, dest)) return;
    EnsureDestFolders(item.engine, item.roots, dest, source);
    ensured = {platform::ParentWithSep(source), platform::ParentWithSep(dest)};
}

// A read-only copy cannot be replaced; given archive alone, it can. The second copy's
// outcome is the pair's.
bool RetryOntoCopy(ItemContext& item, const std::string& source, const std::string& dest) {
    const std::uint32_t word = platform::GetAttributes(source);
    (void)GiveArchiveOnlyBeneath(item.roots, dest);
    const bool copied = CopyItemFile(item, source, dest);
    SetCopyAttributes(item, dest, word);
    return copied;
}

bool CopyPair(ItemContext& item, const std::string& source, const std::string& dest) {
    Engine& engine = item.engine;
    const PatternOptions& options = engine.options();
    bool copied;
    if (options.convertAttributes()) {
        const std::uint32_t word = ConversionAttributes(options);
        copied = CopyItemFile(item, source, dest);
        if (options.convertCompressed()) CopyCompression(source, dest, kForceFileCompression);
        SetCopyAttributes(item, dest, word);
    } else {
        copied = CopyItemFile(item, source, dest);
    }
    if (!copied && item.args.retry && platform::IsExistingFile(dest)) {
        copied = RetryOntoCopy(item, source, dest);
    }
    return copied;
}

// A copy that failed because the destination root has gone is not told: the root's own line
// says it once.
void ReportPair(ItemContext& item, bool copied, const std::string& source,
                const std::string& dest) {
    RunState& run = item.engine.run();
    if (copied)
        WriteCopiedLines(item, source, dest);
    else if (run.LastErrorCode != 0 && DestinationRootHolds(item.engine, item.destRoot))
        WriteCopyError(item, run.LastErrorCode, source, dest);
}

// Whether the pair loop's plain copies may go to worker threads. Whatever needs the window
// thread between a file's data and its metadata (attribute conversion, the cipher, a fixed
// buffer, a pause after each file) is copied on that thread instead, after the copies in
// flight have been reported.
bool SuitsWorkers(const ItemContext& item) {
    Engine& engine = item.engine;
    return engine.copyWorkers() > 0 && !item.args.encryption.on && item.args.delay <= 0 &&
           !engine.run().FixedCopyBuffer && !engine.options().convertAttributes();
}

// A worker's copy, reported as the window thread's own would be: a read-only copy that could
// not be replaced is given archive alone and copied again here.
void ReportWorkerCopy(ItemContext& item, CopyPipeline::Done& done) {
    RunState& run = item.engine.run();
    // The bar follows the copies done, not those handed to the workers.
    StepProgress(item.engine);
    bool copied = done.outcome.end == CopyEnd::Copied;
    if (!copied) {
        run.LastErrorCode = done.outcome.error;
        if (item.args.retry && !run.CancelRequested && !DestinationRootLost(item.engine) &&
            platform::IsExistingFile(done.dest))
            copied = RetryOntoCopy(item, done.source, done.dest);
    }
    ReportPair(item, copied, done.source, done.dest);
}

// Ends the pair loop of an item whose destination root has gone: the copies in place are
// told, the others are not made.
bool StopCopies(OrderedCopies& parallel) {
    parallel.Stop();
    parallel.Finish();
    return false;
}

}  // namespace

bool CopyItemFile(ItemContext& item, const std::string& source, const std::string& dest) {
    const TCryptItem& crypt = item.args.encryption;
    if (!crypt.on) return CopyFileBuffered(item.engine, item.roots, source, dest);
    if (crypt.mode == 1) return EncryptCopyFile(item.engine, item.roots, source, dest, crypt.key);
    return DecryptCopyFile(item.engine, item.roots, source, dest, crypt.key);
}

bool CopyPairs(ItemContext& item, const UpdateList& list) {
    Engine& engine = item.engine;
    RunState& run = engine.run();
    std::string knownFolder;  // the last folder seen to exist: a file's folder is looked at once
    EnsuredFolders ensured;
    OrderedCopies parallel(engine, item.roots,
                           [&item](CopyPipeline::Done& done) { ReportWorkerCopy(item, done); });
    const bool suits = SuitsWorkers(item);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (run.CancelRequested) {
            parallel.Finish();
            return false;
        }
        const std::string source = list.SourcePath(i);
        const std::string dest = list.DestPath(i);

        const std::string folder = dest.substr(0, dest.rfind(platform::kSep));
        if (folder != knownFolder) {
            // A root gone mid-run (a disk unplugged) stops the item before anything is
            // written where its folder was.
            if (!KeepsDestinationRoot(engine, item.destRoot)) return StopCopies(parallel);
            if (IsFolderOfTheTree(item.roots, folder)) {
                knownFolder = folder;
                // Before the first copy into it, while no copy of this item writes there.
                SweepFolderOnce(engine, item.roots, folder);
            } else {
                NoteNewFolder(engine, folder);
                // A created folder gets its line after the lines of the files before it.
                parallel.SettleFoldersOf(source, dest);
                parallel.WithFolderLinesInOrder(
                    [&] { MakeFolderAhead(item, list, i, source, dest); });
            }
        }
        if (list.IsFolder(i)) continue;
        // A symlink at the copy's name that leads to the source is no copy of it.
        if (source == dest ||
            (!list.DestMissing(i) && platform::IsSameFile(dest, source) && !IsSymlink(dest))) {
            continue;
        }

        run.LastErrorCode = 0;
        if (!PassesFilters(item, source)) {
            StepProgress(engine);
            continue;
        }
        // A new folder's first file gives its parent folders their times again.
        if (!AreEnsured(ensured, source, dest)) {
            parallel.SettleFoldersOf(source, dest);
            parallel.WithFolderLinesInOrder(
                [&] { EnsureFoldersOnce(item, ensured, source, dest); });
        }
        if (DestinationRootLost(engine)) return StopCopies(parallel);
        // Its folder could not be made, as its line has said; or its name is taken by the
        // copy of another name, on a disk that does not tell letter case apart.
        if (LiesInUnmadeFolder(engine, dest) || !ClaimCopyName(item, source, dest)) {
            StepProgress(engine);
            continue;
        }
        if (suits) {
            CopyPlan plan = CopyPlanFor(engine, item.roots, dest);
            plan.targetAbsent = list.DestMissing(i);
            if (parallel.Submit(source, dest, plan)) continue;
        }
        StepProgress(engine);
        run.LastErrorCode = 0;
        ReportPair(item, CopyPair(item, source, dest), source, dest);
    }
    parallel.Finish();
    return !run.CancelRequested && !DestinationRootLost(engine);
}

}  // namespace hx::engine
