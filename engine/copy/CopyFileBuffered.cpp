#include "engine/copy/CopyFileBuffered.h"

#include <cerrno>
#include <cmath>

#include <sys/stat.h>

#include "engine/copy/CopyCompletion.h"
#include "platform/Attributes.h"
#include "platform/FileTimes.h"
#include "platform/Paths.h"

namespace hx::engine {

const char* const kDestinationCaption = "バックアップ先";

std::size_t CopyStepSize(bool fixedBuffer, std::int32_t fixedSize, std::uint64_t fileSize) {
    if (fixedBuffer) return fixedSize > 0 ? static_cast<std::size_t>(fixedSize) : 8192;
    if (fileSize == 0) return 8192;
    if (fileSize <= 1024) return 1024;
    if (fileSize <= 2048) return 2048;
    if (fileSize <= 4096) return 4096;
    return 1024 * 1024;
}

namespace {

int FileProgressPercent(std::uint64_t copied, std::uint64_t total) {
    return static_cast<int>(std::lround(static_cast<double>(copied) / total * 100.0));
}

}  // namespace

bool CopyFileBuffered(Engine& engine, const std::string& source, const std::string& dest) {
    EngineHost& host = engine.host();
    RunState& run = engine.run();

    auto input = engine.fs().OpenRead(source);
    auto info = input ? (*input)->Info() : Result<platform::FileInfo>::Error(input.error());
    if (!info) return AbandonCopy(engine, nullptr, info.error());
    const std::uint64_t total = info->size;

    const std::size_t step = CopyStepSize(run.FixedCopyBuffer, run.CopyBufferSize, total);
    if (!run.FixedCopyBuffer) {
        host.SetDestinationCaption(std::string(kDestinationCaption) + " " +
                                   platform::DisplayPath(platform::FileNameOf(source)) +
                                   " 処理中...");
    }

    auto output = engine.fs().CreateReplacement(dest);
    if (!output) return AbandonCopy(engine, nullptr, output.error());
    platform::ReplacementFile& replacement = **output;

    host.SetFileProgressMax(100);
    host.SetFileProgress(0);
    std::uint64_t copied = 0;
    for (;;) {
        host.ProcessPendingMessages();
        if (run.CancelRequested) return AbandonCopy(engine, &replacement, 0);
        auto moved = replacement.CopyFrom(**input, step);
        if (!moved) return AbandonCopy(engine, &replacement, moved.error());
        if (*moved == 0) break;
        copied += *moved;
        // A file that grows while it is copied would give a copy of no moment in time.
        if (copied > total) return AbandonCopy(engine, &replacement, EAGAIN);
        if (total > 0) host.SetFileProgress(FileProgressPercent(copied, total));
        // A step that did not fill its buffer ends the file, once all of it has come: no
        // further call is needed just to learn of the end.
        if (*moved < step && copied == total) break;
    }
    if (copied != total) return AbandonCopy(engine, &replacement, EAGAIN);

    host.SetFileProgress(0);
    host.SetDestinationCaption(kDestinationCaption);
    host.ProcessPendingMessages();

    const std::uint32_t sourceWord = platform::GetAttributes(source);
    ApplyCopyMetadata(engine, source, dest, replacement, *info, sourceWord);
    if (auto committed = replacement.Commit(); !committed) {
        return AbandonCopy(engine, &replacement, committed.error());
    }

    ClearSourceArchiveBit(engine, source, sourceWord);
    return true;
}

}  // namespace hx::engine
