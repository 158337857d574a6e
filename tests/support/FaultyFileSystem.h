#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace hx::test {

// The real file system with errors injected at chosen moments: an open, the creation of a
// replacement, the writes after a number of bytes (a disk that fills up), the reads after a
// number of bytes, a commit. Everything not made to fail goes to the wrapped file system, so
// files really appear and disappear. Files it hands out must not outlive it.
class FaultyFileSystem : public platform::FileSystem {
public:
    explicit FaultyFileSystem(platform::FileSystem& inner = platform::RealFileSystem());

    // OpenRead of `path` (compared as given) fails with `error`, every time.
    void FailOpenRead(const std::string& path, int error);
    // CreateReplacement fails with `error`: for every target, or only for `target`.
    void FailCreateReplacement(int error, const std::string& target = "");
    // Once `bytes` bytes have gone through Write and CopyFrom of any replacement file (counted
    // from this call), writing fails with `error`. A write that crosses the limit first stores
    // the bytes below it, as a disk that fills up does.
    void FailWritesAfter(std::uint64_t bytes, int error);
    // Once `bytes` bytes have been read from any opened file (counted from this call), reading
    // fails with `error`. CopyFrom then reads through Read, so the fault reaches it too.
    void FailReadsAfter(std::uint64_t bytes, int error);
    // Commit fails with `error` (the temporary file is removed, the target left as it was):
    // for every target, or only for `target`.
    void FailCommit(int error, const std::string& target = "");
    // After the first read step (by Read or CopyFrom) of each opening of a file, `action` runs
    // on the reading thread with the path the file was opened as: it can change the file while
    // it is copied.
    void AfterFirstRead(std::function<void(const std::string& path)> action);
    // After each successful commit, `action` runs on the committing thread with the target: it
    // can change the source between the copy's commit and the steps that follow it.
    void AfterCommit(std::function<void(const std::string& target)> action);
    // MakeFolder fails with `error` for every folder below `folder` ("/"-terminated), as on a
    // file system mounted read-only there.
    void FailMakeFolderBelow(int error, const std::string& folder);
    // Replacement files hand out a descriptor through which no time (nor mode nor attribute)
    // can be set, as on a disk that keeps none: setting the times fails with EBADF. Their data
    // and commit are as usual.
    void RefuseTimes();
    // IgnoresLetterCase answers yes, as a FAT or exFAT disk would; the files still go to the
    // real file system, which keeps both names, so a test sees what would have been replaced.
    void IgnoreLetterCase();
    // No more faults; the counters below stay.
    void Reset();

    // What went through (successful or not).
    int openReadCalls = 0;
    int createCalls = 0;
    int commitCalls = 0;
    std::uint64_t bytesWritten = 0;             // by Write and CopyFrom, stored ones only
    std::uint64_t bytesRead = 0;                // by Read and CopyFrom
    std::vector<std::string> committedTargets;  // successful commits, in order
    std::vector<std::string> folderAttempts;    // every MakeFolder path, in order

    Result<std::unique_ptr<platform::ReadableFile>> OpenRead(const std::string& path) override;
    Result<std::unique_ptr<platform::ReplacementFile>> CreateReplacement(
        const std::string& target, const std::string& root = {},
        bool expectAbsent = false) override;
    Result<bool> MakeFolder(const std::string& root, const std::string& path,
                            std::uint32_t mode) override;
    Result<bool> IgnoresLetterCase(const std::string& folder) override;

private:
    friend class FaultyReadableFile;
    friend class FaultyReplacementFile;

    struct ByteFault {
        std::uint64_t limit = 0;
        std::uint64_t done = 0;
        int error = 0;
        std::uint64_t Room() const { return limit - std::min(limit, done); }
    };
    struct TargetFault {
        int error = 0;
        std::string target;  // empty: every target
        bool Matches(const std::string& path) const {
            return error != 0 && (target.empty() || target == path);
        }
    };

    platform::FileSystem& inner_;
    std::map<std::string, int> openFaults_;
    TargetFault createFault_;
    TargetFault commitFault_;
    TargetFault makeFolderFault_;  // its target: the folder below which making fails
    std::optional<ByteFault> writeFault_;
    std::optional<ByteFault> readFault_;
    std::function<void(const std::string& path)> afterFirstRead_;
    std::function<void(const std::string& target)> afterCommit_;
    bool refuseTimes_ = false;
    bool ignoreLetterCase_ = false;
};

}  // namespace hx::test
