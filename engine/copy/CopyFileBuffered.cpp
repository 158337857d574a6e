#include "engine/copy/CopyFileBuffered.h"

#include <cerrno>
#include <cmath>

#include <sys/stat.h>

#include "engine/copy/FileMetadata.h"
#include "platform/Attributes.h"
#include "platform/FileTimes.h"
#include "platform/Paths.h"

namespace hx::engine {

const char* const kDestinationCaption = "バックアップ先";

std::size_t CopyStepSize(bool fixedBuffer, std::int32_t fixedSize, std::uint64_t fileSize) {
    if (fixedBuffer)
        return fixedSize > 0 ? static_cast<std::size_t>(fixedSize) : 8192;
    if (fileSize == 0)
        return 8192;
    if (fileSize <= 1024)
        return 1024;
    if (fileSize <= 2048)
        return 2048;
    if (fileSize <= 4096)
        return 4096;
    return 1024 * 1024;
}

namespace {

// Ends a copy that did not complete: the temporary file goes, the old destination stays.
bool Abandon(Engine& engine, platform::ReplacementFile* replacement, int errorCode) {
    if (replacement)
        replacement->Discard();
    if (errorCode != 0)
        engine.run().LastErrorCode = errorCode;
    engine.host().SetFileProgress(0);
    engine.host().SetDestinationCaption(kDestinationCaption);
    return false;
}

int FileProgressPercent(std::uint64_t copied, std::uint64_t total) {
    return static_cast<int>(std::lround(static_cast<double>(copied) / total * 100.0));
}

// Whether a fresh file needs the attribute word written: a fresh file already reads as
// archived and unflagged, and writing nothing saves system calls on trees of small files.
bool NeedsAttributeWrite(std::uint32_t word, const std::string& name) {
    using namespace platform;
    if (word & (kAttrReadOnly | kAttrSystem))
        return true;
    if (!(word & kAttrArchive))
        return true;
    return (word & kAttrHidden) && !(name.size() > 1 && name[0] == '.');
}

// The finished copy gets its metadata while still under its temporary name, so the file
// appears at its real name complete, with the right times and attributes.
void ApplyMetadata(Engine& engine, const std::string& source, const std::string& dest,
                   platform::ReplacementFile& replacement, const platform::FileInfo& info,
                   std::uint32_t sourceWord) {
    const PatternOptions& options = engine.options();
    // The time first: the archive stamp records it.
    (void)platform::SetModificationTimeFd(replacement.Fd(), info.mtime);
    (void)fchmod(replacement.Fd(), info.mode & 0777);
    const std::string name = platform::FileNameOf(dest);
    if (sourceWord != platform::kAttrInvalid && NeedsAttributeWrite(sourceWord, name)) {
        (void)platform::SetAttributesFd(replacement.Fd(), name, sourceWord);
    }
    if (options.CBox24() || (options.CBox_sedai_comp() && engine.state().GenerationSaving)) {
        CopyCompression(source, replacement.TempPath(), kForceFileCompression);
        return;
    }
    // Mirror the source, known from its word already (unreadable counts as compressed).
    const bool sourceCompressed = (sourceWord & platform::kAttrCompressed) != 0;
    const bool copyCompressed = platform::IsCompressed(replacement.TempPath());
    if (sourceCompressed != copyCompressed) {
        (void)platform::SetCompressed(replacement.TempPath(), sourceCompressed);
    }
}

}  // namespace

bool CopyFileBuffered(Engine& engine, const std::string& source, const std::string& dest) {
    EngineHost& host = engine.host();
    RunState& run = engine.run();

    auto input = engine.fs().OpenRead(source);
    auto info = input ? (*input)->Info() : Result<platform::FileInfo>::Error(input.error());
    if (!info)
        return Abandon(engine, nullptr, info.error());
    const std::uint64_t total = info->size;

    const std::size_t step = CopyStepSize(run.FixedCopyBuffer, run.CopyBufferSize, total);
    if (!run.FixedCopyBuffer) {
        host.SetDestinationCaption(std::string(kDestinationCaption) + " " +
                                   platform::DisplayPath(platform::FileNameOf(source)) +
                                   " 処理中...");
    }

    auto output = engine.fs().CreateReplacement(dest);
    if (!output)
        return Abandon(engine, nullptr, output.error());
    platform::ReplacementFile& replacement = **output;

    host.SetFileProgressMax(100);
    host.SetFileProgress(0);
    std::uint64_t copied = 0;
    for (;;) {
        host.ProcessPendingMessages();
        if (run.CancelRequested)
            return Abandon(engine, &replacement, 0);
        auto moved = replacement.CopyFrom(**input, step);
        if (!moved)
            return Abandon(engine, &replacement, moved.error());
        if (*moved == 0)
            break;
        copied += *moved;
        // A file that grows while it is copied would give a copy of no moment in time.
        if (copied > total)
            return Abandon(engine, &replacement, EAGAIN);
        if (total > 0)
            host.SetFileProgress(FileProgressPercent(copied, total));
    }
    if (copied != total)
        return Abandon(engine, &replacement, EAGAIN);

    host.SetFileProgress(0);
    host.SetDestinationCaption(kDestinationCaption);
    host.ProcessPendingMessages();

    const std::uint32_t sourceWord = platform::GetAttributes(source);
    ApplyMetadata(engine, source, dest, replacement, *info, sourceWord);
    if (auto committed = replacement.Commit(); !committed) {
        return Abandon(engine, &replacement, committed.error());
    }

    const PatternOptions& options = engine.options();
    if (options.RButton_Archive() && options.CBox_Archive_clear() &&
        sourceWord != platform::kAttrInvalid) {
        (void)platform::SetAttributes(source, sourceWord & ~platform::kAttrArchive);
    }
    return true;
}

}  // namespace hx::engine
