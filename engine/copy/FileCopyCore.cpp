#include "engine/copy/FileCopyCore.h"

#include <ctime>
#include <new>

#include "engine/copy/CopyCompletion.h"
#include "engine/copy/CopyFileBuffered.h"
#include "platform/Attributes.h"

namespace hx::engine {

namespace {

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// One copy of the source as it is now; nothing when it changed while its data was copied.
std::optional<CopyOutcome> CopyAttempt(platform::FileSystem& fs, const std::string& source,
                                       const std::string& dest, const CopyPlan& plan,
                                       CopyObserver& observer) {
    const auto failed = [](int error) { return CopyOutcome{CopyEnd::Failed, error}; };

    auto input = fs.OpenRead(source);
    auto info = input ? (*input)->Info() : Result<platform::FileInfo>::Error(input.error());
    if (!info) return failed(info.error());
    const std::uint64_t total = info->size;
    const std::size_t step = CopyStepSize(plan.fixedBuffer, plan.fixedSize, total);
    observer.Opened(total, step);

    auto output = fs.CreateReplacement(dest, plan.root, plan.targetAbsent);
    if (!output) return failed(output.error());
    platform::ReplacementFile& replacement = **output;
    observer.Created();

    std::uint64_t copied = 0;
    for (;;) {
        if (!observer.Continue()) {
            replacement.Discard();
            return CopyOutcome{CopyEnd::Cancelled, 0};
        }
        auto moved = replacement.CopyFrom(**input, step);
        if (!moved) return failed(moved.error());
        if (*moved == 0) break;
        copied += *moved;
        // A file that grows while it is copied would give a copy of no moment in time.
        if (copied > total) return failed(kSourceChanged);
        observer.Moved(copied, total);
        // A step that did not fill its buffer ends the file, once all of it has come: no
        // further call is needed just to learn of the end.
        if (*moved < step && copied == total) break;
    }
    if (copied != total) return failed(kSourceChanged);
    // The temporary file goes with `output`.
    if (!StillAsOpened(**input, *info)) return std::nullopt;
    observer.DataDone();

    // Of the open source, as it was opened: the word belongs to the file whose data was copied
    // even if the name has been replaced meanwhile.
    const std::uint32_t sourceWord = (*input)->Attributes(source);
    const Status timed =
        ApplyCopyMetadata(replacement, dest, *info, sourceWord, plan.forceCompression);
    if (auto committed = replacement.Commit(); !committed) return failed(committed.error());
    if (plan.clearSourceArchive) ClearSourceArchiveBit((*input)->Fd(), source, sourceWord, *info);
    return CopyOutcome{CopyEnd::Copied, 0, timed.ok() ? 0 : timed.error()};
}

}  // namespace

bool StillAsOpened(platform::ReadableFile& source, const platform::FileInfo& opened) {
    auto now = source.InfoNow();
    return now && now->size == opened.size && SameTime(now->mtime, opened.mtime) &&
           SameTime(now->ctime, opened.ctime);
}

CopyOutcome CopyOneFile(platform::FileSystem& fs, const std::string& source,
                        const std::string& dest, const CopyPlan& plan, CopyObserver& observer) {
    try {
        return CopyOfOneState([&] { return CopyAttempt(fs, source, dest, plan, observer); });
    } catch (const std::bad_alloc&) {
        // Under a memory limit; the temporary file went as the stack unwound.
        return CopyOutcome{CopyEnd::Failed, ENOMEM};
    }
}

}  // namespace hx::engine
