/*
 * Wraps a platform::FileSystem to inject failures and count calls for tests. Opened files are
 * wrapped too, and each wrapper keeps a reference to the FaultyFileSystem. Byte budgets, hooks and
 * counters are therefore shared by all open files, and the file system must outlive them. Faults
 * are armed by the Fail and After methods and last until Reset, which leaves the counters
 * untouched.
 */
#include "tests/support/FaultyFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>

namespace hx::test {

using platform::ReadableFile;
using platform::ReplacementFile;

class FaultyReadableFile final : public ReadableFile {
public:
    FaultyReadableFile(FaultyFileSystem& fs, std::unique_ptr<ReadableFile> inner, std::string path)
        : fs_(fs), inner_(std::move(inner)), path_(std::move(path)) {}

    int Fd() const override { return inner_->Fd(); }
    Result<platform::FileInfo> Info() override { return inner_->Info(); }
    Result<platform::FileInfo> InfoNow() override { return inner_->InfoNow(); }
    std::uint32_t Attributes(const std::string& name) override { return inner_->Attributes(name); }

    // With a read fault armed, a read is cut to what Room allows and fails with the fault's error
    // once Room is 0; with Room at 10, a 4096-byte read asks the inner file for 10.
    Result<std::size_t> Read(char* buffer, std::size_t size) override {
        auto& fault = fs_.readFault_;
        if (fault) {
            const std::uint64_t room = fault->Room();
            if (room == 0) return Result<std::size_t>::Error(fault->error);
            size = static_cast<std::size_t>(std::min<std::uint64_t>(size, room));
        }
        auto got = inner_->Read(buffer, size);
        if (got.ok()) Count(*got);
        return got;
    }

    // Adds a successful read to the totals and to the fault's done count, and calls the
    // after-first-read hook once per file, on its first successful read, even one of 0 bytes.
    void Count(std::size_t bytes) {
        fs_.bytesRead += bytes;
        if (fs_.readFault_) fs_.readFault_->done += bytes;
        if (!read_ && fs_.afterFirstRead_) fs_.afterFirstRead_(path_);
        read_ = true;
    }
    ReadableFile& inner() { return *inner_; }

private:
    FaultyFileSystem& fs_;
    std::unique_ptr<ReadableFile> inner_;
    std::string path_;
    bool read_ = false;
};

class FaultyReplacementFile final : public ReplacementFile {
public:
    FaultyReplacementFile(FaultyFileSystem& fs, std::unique_ptr<ReplacementFile> inner,
                          std::string target)
        : fs_(fs), inner_(std::move(inner)), target_(std::move(target)) {
        // A descriptor of the same file that only names it: nothing can be set through it.
        if (fs_.refuseTimes_) {
            // Reached through /proc/self/fd so it refers to the inner file's descriptor; Fd then
            // hands it out in place of that descriptor.
            pathFd_ =
                open(("/proc/self/fd/" + std::to_string(inner_->Fd())).c_str(), O_PATH | O_CLOEXEC);
        }
    }
    ~FaultyReplacementFile() override {
        if (pathFd_ >= 0) close(pathFd_);
    }

    int Fd() const override { return pathFd_ >= 0 ? pathFd_ : inner_->Fd(); }
    bool StartsCompressed() override { return inner_->StartsCompressed(); }
    const std::string& TempPath() const override { return inner_->TempPath(); }

    Result<std::size_t> Write(const char* data, std::size_t size) override {
        auto& fault = fs_.writeFault_;
        if (!fault) return Counted(inner_->Write(data, size));
        // With Room at 10, a write of 8 goes through whole, while one of 25 stores 10 and then
        // returns the fault's error.
        const std::uint64_t room = fault->Room();
        if (size <= room) return Counted(inner_->Write(data, size));
        // The disk fills up within this write: what fits is stored, then the error.
        if (room > 0) {
            auto part = Counted(inner_->Write(data, static_cast<std::size_t>(room)));
            if (!part.ok()) return part;
        }
        return Result<std::size_t>::Error(fault->error);
    }

    // With a read fault and a wrapped source, copying goes through Read and Write in slices of at
    // most 1 MiB, so both faults and both counters apply; the bytes read are returned, or the
    // write's error.
    Result<std::size_t> CopyFrom(ReadableFile& source, std::size_t size) override {
        auto* faultySource = dynamic_cast<FaultyReadableFile*>(&source);
        if (fs_.readFault_ && faultySource) {
            // Through Read, so the read fault can strike.
            buffer_.resize(std::min<std::size_t>(size, std::size_t{1} << 20));
            auto got = faultySource->Read(buffer_.data(), buffer_.size());
            // An error or the end of the source is returned as it is, with nothing written.
            if (!got.ok() || *got == 0) return got;
            auto written = Write(buffer_.data(), *got);
            return written.ok() ? got : written;
        }
        auto& fault = fs_.writeFault_;
        if (fault) {
            const std::uint64_t room = fault->Room();
            if (room == 0) return Result<std::size_t>::Error(fault->error);
            size = static_cast<std::size_t>(std::min<std::uint64_t>(size, room));
        }
        // The inner file is given the unwrapped source, and the bytes it moved are then counted
        // here for both sides.
        ReadableFile& real = faultySource ? faultySource->inner() : source;
        auto moved = Counted(inner_->CopyFrom(real, size));
        if (moved.ok() && faultySource) faultySource->Count(*moved);
        return moved;
    }

    // Counts every attempt; a matching commit fault discards the temporary file instead of
    // committing, and only a successful commit is recorded in committedTargets and passed to the
    // after-commit hook.
    Status Commit() override {
        ++fs_.commitCalls;
        if (fs_.commitFault_.Matches(target_)) {
            inner_->Discard();
            return Status::Error(fs_.commitFault_.error);
        }
        Status status = inner_->Commit();
        if (status.ok()) fs_.committedTargets.push_back(target_);
        if (status.ok() && fs_.afterCommit_) fs_.afterCommit_(target_);
        return status;
    }

    void Discard() override { inner_->Discard(); }

private:
    // Only successful writes count, toward bytesWritten and the write fault's done.
    Result<std::size_t> Counted(Result<std::size_t> result) {
        if (result.ok()) {
            fs_.bytesWritten += *result;
            if (fs_.writeFault_) fs_.writeFault_->done += *result;
        }
        return result;
    }

    FaultyFileSystem& fs_;
    std::unique_ptr<ReplacementFile> inner_;
    std::string target_;
    std::vector<char> buffer_;
    int pathFd_ = -1;
};

FaultyFileSystem::FaultyFileSystem(platform::FileSystem& inner) : inner_(inner) {}

void FaultyFileSystem::FailOpenRead(const std::string& path, int error) {
    openFaults_[path] = error;
}

void FaultyFileSystem::FailCreateReplacement(int error, const std::string& target) {
    createFault_ = {error, target};
}

void FaultyFileSystem::FailWritesAfter(std::uint64_t bytes, int error) {
    writeFault_ = ByteFault{bytes, 0, error};
}

void FaultyFileSystem::FailReadsAfter(std::uint64_t bytes, int error) {
    readFault_ = ByteFault{bytes, 0, error};
}

void FaultyFileSystem::FailCommit(int error, const std::string& target) {
    commitFault_ = {error, target};
}

void FaultyFileSystem::AfterFirstRead(std::function<void(const std::string& path)> action) {
    afterFirstRead_ = std::move(action);
}

void FaultyFileSystem::AfterCommit(std::function<void(const std::string& target)> action) {
    afterCommit_ = std::move(action);
}

void FaultyFileSystem::FailMakeFolderBelow(int error, const std::string& folder) {
    makeFolderFault_ = {error, folder};
}

void FaultyFileSystem::RefuseTimes() {
    refuseTimes_ = true;
}

void FaultyFileSystem::IgnoreLetterCase() {
    ignoreLetterCase_ = true;
}

// Clears every fault and hook; call counters, byte totals and recorded lists keep their values.
void FaultyFileSystem::Reset() {
    openFaults_.clear();
    createFault_ = {};
    commitFault_ = {};
    makeFolderFault_ = {};
    writeFault_.reset();
    readFault_.reset();
    afterFirstRead_ = nullptr;
    afterCommit_ = nullptr;
    refuseTimes_ = false;
    ignoreLetterCase_ = false;
}

Result<std::unique_ptr<ReadableFile>> FaultyFileSystem::OpenRead(const std::string& path) {
    ++openReadCalls;
    if (auto it = openFaults_.find(path); it != openFaults_.end()) {
        return Result<std::unique_ptr<ReadableFile>>::Error(it->second);
    }
    auto file = inner_.OpenRead(path);
    if (!file.ok()) return file;
    // The wrapper keeps the path for the after-first-read hook.
    return std::unique_ptr<ReadableFile>(
        std::make_unique<FaultyReadableFile>(*this, std::move(file).value(), path));
}

Result<std::unique_ptr<ReplacementFile>> FaultyFileSystem::CreateReplacement(
    const std::string& target, const std::string& root, bool expectAbsent) {
    ++createCalls;
    if (createFault_.Matches(target)) {
        return Result<std::unique_ptr<ReplacementFile>>::Error(createFault_.error);
    }
    auto file = inner_.CreateReplacement(target, root, expectAbsent);
    if (!file.ok()) return file;
    return std::unique_ptr<ReplacementFile>(
        std::make_unique<FaultyReplacementFile>(*this, std::move(file).value(), target));
}

Result<bool> FaultyFileSystem::MakeFolder(const std::string& root, const std::string& path,
                                          std::uint32_t mode) {
    // Every attempt is recorded, including those the fault refuses.
    folderAttempts.push_back(path);
    const std::string& below = makeFolderFault_.target;
    // An error of 0 means no fault. Only paths longer than the folder and starting with its text
    // fail: with folder "/a/b", "/a/b/c" fails and "/a/b" itself goes to the inner file system.
    if (makeFolderFault_.error != 0 && path.size() > below.size() && path.starts_with(below))
        return Result<bool>::Error(makeFolderFault_.error);
    return inner_.MakeFolder(root, path, mode);
}

Result<bool> FaultyFileSystem::IgnoresLetterCase(const std::string& folder) {
    // When set, answers true without asking the inner file system.
    if (ignoreLetterCase_) return true;
    return inner_.IgnoresLetterCase(folder);
}

}  // namespace hx::test
