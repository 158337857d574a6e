#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileSystem.h"

// The copy of one file without a window behind it: the data into a temporary file beside the
// target, the metadata onto it, then the rename into place. The plain copy drives it from the
// window thread with progress and cancel; the parallel copies drive it from worker threads.
namespace hx::engine {

// What the options decide for a copy, read by the caller on its own thread before the copy.
struct CopyPlan {
    bool fixedBuffer = false;  // the fixed copy buffer setting and its size
    std::int32_t fixedSize = 0;
    bool forceCompression = false;    // attribute conversion, or a compressed generation copy
    bool clearSourceArchive = false;  // archive mode with clearing: the source is backed up
    // The folder the copy must be written beneath without following a symlink ("": none).
    std::string root;
    // Nothing had the target's name when the copy was listed.
    bool targetAbsent = false;
};

// The moments of a copy a caller can show or stop. Every hook has a quiet default.
class CopyObserver {
public:
    virtual ~CopyObserver() = default;
    // The source is open; `total` is its size then and `step` the bytes of one copy step.
    virtual void Opened(std::uint64_t /*total*/, std::size_t /*step*/) {}
    // The temporary file exists.
    virtual void Created() {}
    // Before each step; false stops the copy as cancelled.
    virtual bool Continue() { return true; }
    virtual void Moved(std::uint64_t /*copied*/, std::uint64_t /*total*/) {}
    // All data is in the temporary file; the metadata and the rename follow.
    virtual void DataDone() {}
};

enum class CopyEnd { Copied, Failed, Cancelled };

struct CopyOutcome {
    CopyEnd end = CopyEnd::Failed;
    int error = 0;  // the errno of a failure
    // Copied, but the source's times were not kept on the copy (the errno): it is complete
    // and in place, and its time is the copying time.
    int timeError = 0;
};

// The failure of a copy whose source changed while it was copied: it grew or shrank, or it was
// rewritten in place on every attempt. No read of a regular file fails with it otherwise.
inline constexpr int kSourceChanged = EAGAIN;

// How many times a source rewritten in place during its copy is copied in all.
inline constexpr int kCopyAttempts = 3;

// Whether the open `source` still has the size, last-write and status-change times of `opened`,
// to the nanosecond. Its times are stamped on the copy, so they must belong to the bytes read:
// a same-size rewrite during the copy would leave a mixed copy under the old time, which every
// later run takes as current. One that cannot be looked at counts as changed.
bool StillAsOpened(platform::ReadableFile& source, const platform::FileInfo& opened);

// Runs `attempt` until it gives an outcome, at most kCopyAttempts times; then the source kept
// changing and the copy fails with kSourceChanged. An attempt gives nothing when the source
// was not StillAsOpened after its data, and leaves nothing behind then.
template <typename Attempt>
CopyOutcome CopyOfOneState(Attempt&& attempt) {
    for (int i = 0; i < kCopyAttempts; ++i) {
        if (std::optional<CopyOutcome> outcome = attempt()) return *outcome;
    }
    return CopyOutcome{CopyEnd::Failed, kSourceChanged};
}

// Copies `source` over `dest`: `dest` keeps its old content unless the whole copy succeeds.
// kSourceChanged when the source grows or shrinks meanwhile, or is rewritten on every attempt;
// ENOMEM when memory for it could not be had.
CopyOutcome CopyOneFile(platform::FileSystem& fs, const std::string& source,
                        const std::string& dest, const CopyPlan& plan, CopyObserver& observer);

}  // namespace hx::engine
