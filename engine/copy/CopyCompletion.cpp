#include "engine/copy/CopyCompletion.h"

#include "engine/copy/CopyFileBuffered.h"
#include "engine/copy/WriteRoot.h"
#include "platform/Attributes.h"
#include "platform/FileTimes.h"
#include "platform/OpenFile.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

// A fresh file already reads as archived and unflagged; writing nothing then saves system
// calls on trees of small files.
bool NeedsAttributeWrite(std::uint32_t word, const std::string& name) {
    using namespace platform;
    if (word & (kAttrReadOnly | kAttrSystem)) return true;
    if (!(word & kAttrArchive)) return true;
    return (word & kAttrHidden) && !HasHiddenName(name);
}

}  // namespace

bool AbandonCopy(Engine& engine, platform::ReplacementFile* replacement, int errorCode) {
    if (replacement) replacement->Discard();
    if (errorCode != 0) engine.run().LastErrorCode = errorCode;
    engine.host().SetFileProgress(0);
    engine.host().SetDestinationCaption(kDestinationCaption);
    return false;
}

CopyPlan CopyPlanFor(Engine& engine, const CopyRoots& roots, const std::string& dest) {
    const PatternOptions& options = engine.options();
    const RunState& run = engine.run();
    CopyPlan plan;
    plan.fixedBuffer = run.FixedCopyBuffer;
    plan.fixedSize = run.CopyBufferSize;
    plan.forceCompression = options.convertAttributes() ||
                            (options.compressGenerations() && engine.state().GenerationSaving);
    plan.clearSourceArchive = options.compareArchiveBit() && options.clearArchiveBit();
    plan.root = WriteRootFor(roots, dest);
    return plan;
}

void ApplyCopyMetadata(platform::ReplacementFile& replacement, const std::string& dest,
                       const platform::FileInfo& sourceInfo, std::uint32_t sourceWord,
                       bool forceCompression) {
    // The time first: the archive stamp records it.
    (void)platform::SetModificationTimeFd(replacement.Fd(), sourceInfo.mtime);
    (void)platform::SetModeFd(replacement.Fd(), sourceInfo.mode & 0777);
    const std::string name = platform::FileNameOf(dest);
    if (sourceWord != platform::kAttrInvalid && NeedsAttributeWrite(sourceWord, name)) {
        (void)platform::SetAttributesFd(replacement.Fd(), name, sourceWord);
    }
    if (forceCompression) {
        (void)platform::SetCompressed(replacement.TempPath(), true);
        return;
    }
    // Mirror the source, known from its word already (unreadable counts as compressed).
    const bool sourceCompressed = (sourceWord & platform::kAttrCompressed) != 0;
    if (sourceCompressed != replacement.StartsCompressed()) {
        (void)platform::SetCompressed(replacement.TempPath(), sourceCompressed);
    }
}

void ClearSourceArchiveBit(int sourceFd, const std::string& source, std::uint32_t sourceWord,
                           const platform::FileInfo& copied) {
    if (sourceWord == platform::kAttrInvalid) return;
    const std::uint32_t word = sourceWord & ~platform::kAttrArchive;
    const platform::ArchiveStamp asOf{copied.mtime, copied.size};
    if (sourceFd >= 0)
        (void)platform::SetAttributesFd(sourceFd, source, word, asOf);
    else
        (void)platform::SetAttributes(source, word, asOf);
}

}  // namespace hx::engine
