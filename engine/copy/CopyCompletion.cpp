/*
 * Holds the steps that end each copy once its data has moved. CopyPlanFor turns options and run
 * state into the plan that a copy runs under. ApplyCopyMetadata then gives the temporary file the
 * source's times, mode, attribute word and compression before it is renamed. EndCopy keeps the
 * copy or hands off to AbandonCopy, which also resets the window's progress bar and caption.
 * ClearSourceArchiveBit runs last and only touches the source.
 */
#include "engine/copy/CopyCompletion.h"

#include "engine/base/ResultLines.h"
#include "engine/copy/CopyFileBuffered.h"
#include "engine/copy/WriteRoot.h"
#include "engine/progress/ProgressCounters.h"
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
    // Example: an archived, unflagged, unhidden word reaches the last test with the hidden bit
    // clear and returns false, so no call is made.
    if (word & (kAttrReadOnly | kAttrSystem)) return true;
    if (!(word & kAttrArchive)) return true;
    // A hidden bit is skipped when the name alone already marks the file hidden.
    return (word & kAttrHidden) && !HasHiddenName(name);
}

}  // namespace

bool AbandonCopy(Engine& engine, platform::ReplacementFile* replacement, int errorCode) {
    if (replacement) replacement->Discard();
    // A zero code, a cancel, leaves any earlier LastErrorCode as it was.
    if (errorCode != 0) engine.run().LastErrorCode = errorCode;
    engine.host().SetFileProgress(0);
    engine.host().SetDestinationCaption(kDestinationCaption);
    return false;
}

bool EndCopy(Engine& engine, const CopyOutcome& outcome, const std::string& dest) {
    // Every end other than Copied goes through AbandonCopy with the outcome's errno.
    if (outcome.end != CopyEnd::Copied) return AbandonCopy(engine, nullptr, outcome.error);
    // A lost time only adds an error line; the copy still counts as done.
    if (outcome.timeError != 0) WriteTimeNotKept(engine, outcome.timeError, dest);
    return true;
}

void WriteTimeNotKept(Engine& engine, int code, const std::string& dest) {
    WriteErrorLines(engine, ErrorLineText(code, "更新日時設定  " + PanePath(engine, dest)),
                    ErrorLineText(code, "更新日時設定  " + platform::DisplayPath(dest)));
}

CopyPlan CopyPlanFor(Engine& engine, const CopyRoots& roots, const std::string& dest) {
    const PatternOptions& options = engine.options();
    const RunState& run = engine.run();
    CopyPlan plan;
    plan.fixedBuffer = run.FixedCopyBuffer;
    plan.fixedSize = run.CopyBufferSize;
    // Compression is forced either by attribute conversion, or by generation compression while a
    // generation is being saved.
    plan.forceCompression = options.convertAttributes() ||
                            (options.compressGenerations() && engine.state().GenerationSaving);
    // The source bit is cleared only when archive comparison and clearing are both on.
    plan.clearSourceArchive = options.compareArchiveBit() && options.clearArchiveBit();
    plan.root = WriteRootFor(roots, dest);
    return plan;
}

Status ApplyCopyMetadata(platform::ReplacementFile& replacement, const std::string& dest,
                         const platform::FileInfo& sourceInfo, std::uint32_t sourceWord,
                         bool forceCompression) {
    // The times first: the archive stamp records them.
    const Status timed =
        platform::SetFileTimesFd(replacement.Fd(), sourceInfo.atime, sourceInfo.mtime);
    (void)platform::SetModeFd(replacement.Fd(), sourceInfo.mode & 0777);
    const std::string name = platform::FileNameOf(dest);
    // An unreadable source word skips the attribute write entirely.
    if (sourceWord != platform::kAttrInvalid && NeedsAttributeWrite(sourceWord, name)) {
        (void)platform::SetAttributesFd(replacement.Fd(), name, sourceWord);
    }
    if (forceCompression) {
        (void)platform::SetCompressed(replacement.TempPath(), true);
        // Forced compression ignores the source's compressed bit.
        return timed;
    }
    // Mirror the source, known from its word already (unreadable counts as compressed).
    const bool sourceCompressed = (sourceWord & platform::kAttrCompressed) != 0;
    // The compression is set only when the source's state differs from the temporary file's
    // starting state.
    if (sourceCompressed != replacement.StartsCompressed()) {
        (void)platform::SetCompressed(replacement.TempPath(), sourceCompressed);
    }
    return timed;
}

void ClearSourceArchiveBit(int sourceFd, const std::string& source, std::uint32_t sourceWord,
                           const platform::FileInfo& copied) {
    if (sourceWord == platform::kAttrInvalid) return;
    // Only the archive bit is dropped; the other flags are written back as read.
    const std::uint32_t word = sourceWord & ~platform::kAttrArchive;
    // The stamp uses the size and mtime of the bytes actually copied, not the source as it is now.
    const platform::ArchiveStamp asOf{copied.mtime, copied.size};
    if (sourceFd >= 0)
        (void)platform::SetAttributesFd(sourceFd, source, word, asOf);
    else
        (void)platform::SetAttributes(source, word, asOf);
}

}  // namespace hx::engine
