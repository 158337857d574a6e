#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BeneathFolder.h"
#include "platform/FileSystem.h"
#include "platform/OpenFile.h"
#include "platform/Paths.h"
#include "platform/linux/PeriodicWriteBack.h"
#include "platform/linux/ReusedFolders.h"
#include "platform/linux/StatInfo.h"

// The real file operations of a copy.
//
// No fsync per file: Commit closes and renames, and the data reaches the disk with the file
// system's own write-back. Syncing every file would make a backup of 100,000 small files take
// minutes instead of seconds. What a crash can cost is bounded: the target is either the old
// file or the new one (ext4 and btrfs flush the data of a file renamed over an existing one
// before the rename), and a new file written just before a crash may be empty. A run calls
// FlushFileSystem once at its end to close that window.
namespace hx::platform {

using linux_impl::DestFolder;
using linux_impl::DestinationFolder;
using linux_impl::ForgetDestinationFolder;

namespace {

// Errors of copy_file_range that mean "not between these two files": the data then goes
// through user space. EBADF: a source without a descriptor of its own (a test double), which
// can still be read.
bool NeedsPlainCopy(int error) {
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
           error == ENOTSUP || error == EBADF;
}

class LinuxReadableFile final : public ReadableFile {
public:
    LinuxReadableFile(int fd, const struct statx& opened) : fd_(fd), opened_(opened) {}
    ~LinuxReadableFile() override { close(fd_); }
    LinuxReadableFile(const LinuxReadableFile&) = delete;
    LinuxReadableFile& operator=(const LinuxReadableFile&) = delete;

    int Fd() const override { return fd_; }

    // As the file was when it was opened: copies compare what they moved with that size.
    Result<FileInfo> Info() override {
        return linux_impl::InfoFromStatx(opened_, FileKind::Regular, false);
    }
    // From the status taken at the opening: a second look would cost a call per file.
    std::uint32_t Attributes(const std::string& name) override {
        return linux_impl::AttributesFromStatx(opened_, fd_, name);
    }

    Result<std::size_t> Read(char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t n = read(fd_, buffer, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) return Result<std::size_t>::Error(errno);
        }
    }

private:
    int fd_;
    struct statx opened_;
};

// The name a temporary file of ours has while it is named: ".hx2000-XXXXXX.tmp".
std::string TemporaryName() {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".hx2000-XXXXXX.tmp";
    unsigned char random[6];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        const auto seed =
            static_cast<std::uint64_t>(clock()) ^ static_cast<std::uint64_t>(getpid());
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(seed >> (8 * i));
    }
    for (std::size_t i = 0; i < sizeof random; ++i)
        name[8 + i] = kChars[random[i] % (sizeof kChars - 1)];
    return name;
}

// Gives the file `fd` (open, without a name) the name `name` in `folder`, or an errno.
int LinkUnnamed(int fd, const DestFolder& folder, const std::string& name) {
    const int fds = linux_impl::ProcessFdFolder();
    const std::string self = fds >= 0 ? std::to_string(fd) : "/proc/self/fd/" + std::to_string(fd);
    if (linkat(fds >= 0 ? fds : AT_FDCWD, self.c_str(), folder.Fd(), name.c_str(),
               AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    if (errno != ENOENT) return errno;
    // Without /proc; needs the capability to reach files by descriptor.
    return linkat(fd, "", folder.Fd(), name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// Why what stands under a target's name may not be replaced, or 0. Read-only files are not
// replaced, as on the system the backup format comes from; root, whom the mode bits do not
// stop, is refused the same way. A symlink is no copy whatever it leads to: the rename
// replaces the link itself.
int RefusalOf(const Result<FileInfo>& existing) {
    if (!existing.ok()) return 0;
    if (existing->kind == FileKind::Directory) return EISDIR;
    if (existing->kind == FileKind::Regular && !existing->isSymlink &&
        !(existing->mode & S_IWUSR)) {
        return EACCES;
    }
    return 0;
}

int RefusalOfTarget(const DestFolder& folder, const std::string& name) {
    return RefusalOf(linux_impl::ClassifyAt(folder.Fd(), name.c_str()));
}

class LinuxReplacementFile final : public ReplacementFile {
public:
    // `tempName` empty: the file has no name yet (O_TMPFILE), and a crash leaves nothing.
    // `targetAbsent`: nothing had the target's name when the file was made. `looked`: the
    // target was looked at then, and refused if it could not be replaced.
    LinuxReplacementFile(int fd, std::shared_ptr<const DestFolder> folder, std::string folderPath,
                         std::string name, std::string tempName, bool targetAbsent, bool looked)
        : fd_(fd),
          folder_(std::move(folder)),
          folderPath_(std::move(folderPath)),
          name_(std::move(name)),
          tempName_(std::move(tempName)),
          targetAbsent_(targetAbsent),
          looked_(looked),
          tempPath_(tempName_.empty() ? "/proc/self/fd/" + std::to_string(fd)
                                      : folderPath_ + tempName_) {}
    ~LinuxReplacementFile() override { Discard(); }
    LinuxReplacementFile(const LinuxReplacementFile&) = delete;
    LinuxReplacementFile& operator=(const LinuxReplacementFile&) = delete;

    int Fd() const override { return fd_; }
    const std::string& TempPath() const override { return tempPath_; }
    bool StartsCompressed() override {
        if (auto passed = folder_->PassesOnCompression()) return *passed;
        return IsCompressedFd(fd_);
    }

    Result<std::size_t> Write(const char* data, std::size_t size) override {
        if (fd_ < 0) return Result<std::size_t>::Error(EBADF);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = write(fd_, data + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Result<std::size_t>::Error(errno);
            // A write that stores nothing and reports nothing: the disk is full.
            if (n == 0) return Result<std::size_t>::Error(ENOSPC);
            done += static_cast<std::size_t>(n);
        }
        return size;
    }

    Result<std::size_t> CopyFrom(ReadableFile& source, std::size_t size) override {
        if (fd_ < 0) return Result<std::size_t>::Error(EBADF);
        if (size == 0) return std::size_t{0};
        size = std::min<std::size_t>(size, kMaxStep);
        while (!plainCopy_) {
            const ssize_t n = copy_file_range(source.Fd(), nullptr, fd_, nullptr, size, 0);
            if (n > 0) {
                kernelCopied_ = true;
                return static_cast<std::size_t>(n);
            }
            // 0: the end, or a file whose size the kernel does not know (/proc): the read
            // below tells them apart, unless the kernel has moved data of this file already.
            if (n == 0 && kernelCopied_) return std::size_t{0};
            if (n == 0) break;
            if (errno == EINTR) continue;
            if (!NeedsPlainCopy(errno)) return Result<std::size_t>::Error(errno);
            plainCopy_ = true;
        }
        if (!SizeBuffer(std::min<std::size_t>(size, kBufferSize)))
            return Result<std::size_t>::Error(ENOMEM);
        auto got = source.Read(buffer_.data(), buffer_.size());
        if (!got.ok() || *got == 0) return got;
        auto written = Write(buffer_.data(), *got);
        if (!written.ok()) return written;
        return *got;
    }

    Status Commit() override {
        if (fd_ < 0) return Status::Error(EBADF);
        const int fd = fd_;
        fd_ = -1;
        done_ = true;
        if (tempName_.empty() && targetAbsent_) {
            // A new file takes its final name in one step: creating names is what serialises
            // copies into one folder, and a complete file appears or nothing does.
            const int error = LinkNew(fd);
            if (error != EEXIST) return error ? Status::Error(error) : Status::Ok();
            // Something took the name meanwhile: it is replaced as any target is, if it can be.
            looked_ = false;
        }
        if (!looked_) {
            if (const int refusal = RefusalOfTarget(*folder_, name_)) {
                close(fd);
                if (!tempName_.empty()) unlinkat(folder_->Fd(), tempName_.c_str(), 0);
                return Status::Error(refusal);
            }
        }
        // A file without a name gets one only now: the moments a crash could leave it named
        // are those of one link and one rename.
        int error = 0;
        if (tempName_.empty()) {
            for (int attempt = 0; attempt < 100; ++attempt) {
                tempName_ = TemporaryName();
                error = LinkUnnamed(fd, *folder_, tempName_);
                if (error != EEXIST) break;
            }
            if (error) tempName_.clear();
        }
        // close reports delayed write errors (NFS, quotas): such a file must not go in place.
        if (close(fd) != 0 && error == 0) error = errno;
        if (error == 0 &&
            renameat(folder_->Fd(), tempName_.c_str(), folder_->Fd(), name_.c_str()) != 0) {
            error = errno;
        }
        if (error) {
            if (!tempName_.empty()) unlinkat(folder_->Fd(), tempName_.c_str(), 0);
            return Status::Error(error);
        }
        return Status::Ok();
    }

    void Discard() override {
        if (done_) return;
        done_ = true;
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        if (!tempName_.empty()) unlinkat(folder_->Fd(), tempName_.c_str(), 0);
    }

private:
    // Links the unnamed file `fd` as the target and closes it, unless closing reports a
    // delayed write error first (NFS, quotas): a close of a second descriptor asks the file
    // system for those before the name exists. Closes `fd` unless the answer is EEXIST.
    int LinkNew(int fd) {
        const int check = dup(fd);
        if (check < 0) return EEXIST;  // out of descriptors: the named way needs none more
        if (close(check) != 0) {
            const int error = errno;
            close(fd);
            return error;
        }
        const int error = LinkUnnamed(fd, *folder_, name_);
        if (error == EEXIST) return error;
        if (close(fd) != 0 && error == 0) {
            const int late = errno;
            unlinkat(folder_->Fd(), name_.c_str(), 0);  // nothing had the name before
            return late;
        }
        return error;
    }

    // A buffer of `size` bytes, or a smaller one where memory is short; false without any.
    bool SizeBuffer(std::size_t size) {
        for (;; size /= 2) {
            try {
                buffer_.resize(size);
                return true;
            } catch (const std::bad_alloc&) {
                if (size <= kSmallestBuffer) return false;
            }
        }
    }

    static constexpr std::size_t kMaxStep = std::size_t{1} << 30;
    static constexpr std::size_t kSmallestBuffer = 4096;
    static constexpr std::size_t kBufferSize = std::size_t{1} << 20;

    int fd_;
    std::shared_ptr<const DestFolder> folder_;
    std::string folderPath_;
    std::string name_;
    std::string tempName_;
    bool targetAbsent_;
    bool looked_;
    std::string tempPath_;
    bool done_ = false;  // committed or discarded
    bool plainCopy_ = false;
    std::vector<char> buffer_;
    bool kernelCopied_ = false;
};

// `name` below the folder `at` opened for reading. Looked at first, so a FIFO or a device is
// never opened, because opening can block (a FIFO without a writer) or act (a tape rewinds, a
// watchdog starts); a symlink to a regular file is followed: it is copied by content.
Result<std::unique_ptr<ReadableFile>> OpenReadAt(int at, const std::string& name) {
    using R = Result<std::unique_ptr<ReadableFile>>;
    struct stat st;
    if (fstatat(at, name.c_str(), &st, 0) != 0) return R::Error(errno);
    if (int refusal = RefusalForMode(st.st_mode)) return R::Error(refusal);
    // O_NONBLOCK covers the moment between the look and the open, should the name be swapped
    // for a FIFO; it changes nothing for the reads of a regular file.
    const int fd = openat(at, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return R::Error(errno);
    int error = 0;
    struct statx opened;
    if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, linux_impl::kStatxFields, &opened) !=
        0) {
        error = errno;
    } else if (int refusal = RefusalForMode(opened.stx_mode)) {
        error = refusal;
    }
    if (error) {
        close(fd);
        return R::Error(error);
    }
    return std::unique_ptr<ReadableFile>(std::make_unique<LinuxReadableFile>(fd, opened));
}

class LinuxFileSystem final : public FileSystem {
public:
    Result<std::unique_ptr<ReadableFile>> OpenRead(const std::string& path) override {
        using R = Result<std::unique_ptr<ReadableFile>>;
        if (!IsPassablePath(path)) return R::Error(EINVAL);
        bool reused = false;
        const std::string name = FileNameOf(path);
        const int folder =
            name.empty() ? -1 : linux_impl::SourceFolderFd(ParentWithSep(path), reused);
        auto opened = folder >= 0 ? OpenReadAt(folder, name) : OpenReadAt(AT_FDCWD, path);
        if (!opened && reused) {
            // The folder held open may have been replaced since: the name is looked up afresh.
            linux_impl::ForgetSourceFolder();
            return OpenRead(path);
        }
        return opened;
    }

    Result<std::unique_ptr<ReplacementFile>> CreateReplacement(const std::string& target,
                                                               const std::string& root,
                                                               bool expectAbsent) override {
        using R = Result<std::unique_ptr<ReplacementFile>>;
        if (!IsPassablePath(target)) return R::Error(EINVAL);
        // Beside the target, so the final rename stays within one file system. A missing
        // folder gives ENOENT here.
        const std::string folderPath = ParentWithSep(target);
        const std::string name = FileNameOf(target);
        if (name.empty()) return R::Error(EISDIR);
        bool reused = false;
        auto folder = DestinationFolder(root, folderPath, reused);
        if (!folder) return R::Error(folder.error());
        // A name the caller saw free is not looked at again: a new file takes it in one link,
        // and the commit looks only if that finds the name taken.
        bool absent = expectAbsent;
        if (!expectAbsent) {
            auto existing = linux_impl::ClassifyAt((*folder)->Fd(), name.c_str());
            absent = !existing.ok() && existing.error() == ENOENT;
            if (const int refusal = RefusalOf(existing)) return R::Error(refusal);
        }
        // A file without a name, where the file system has them: a killed run leaves nothing.
        // Mode 0600 until the caller gives the final mode through Fd().
        int fd = openat((*folder)->Fd(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        std::string tempName;
        if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            for (int attempt = 0; attempt < 100; ++attempt) {
                tempName = TemporaryName();
                fd = openat((*folder)->Fd(), tempName.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
                if (fd >= 0 || errno != EEXIST) break;
            }
        }
        if (fd < 0 && reused) {
            // The folder held open may have been removed since: whatever has its name now is
            // reached afresh.
            ForgetDestinationFolder();
            return CreateReplacement(target, root, expectAbsent);
        }
        if (fd < 0) return R::Error(errno);
        return std::unique_ptr<ReplacementFile>(std::make_unique<LinuxReplacementFile>(
            fd, std::move(*folder), folderPath, name, std::move(tempName), absent, !expectAbsent));
    }

    std::unique_ptr<BackgroundWriteBack> StartWriteBack(const std::string& path) override {
        // Often enough that the disk starts early in a run of small files; each flush also
        // commits the journal, which the copies would feel if it came much more often.
        return linux_impl::PeriodicWriteBack::Start(path, std::chrono::milliseconds(250));
    }
};

}  // namespace

FileSystem& RealFileSystem() {
    static LinuxFileSystem fileSystem;
    return fileSystem;
}

namespace {

bool IsTemporaryName(const char* name) {
    const std::string_view text(name);
    if (text.size() != 18 || !text.starts_with(".hx2000-") || !text.ends_with(".tmp")) return false;
    for (char c : text.substr(8, 6)) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool IsBefore(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

int RemoveStaleTemporaryFiles(const std::string& folder, const std::string& root,
                              const timespec& olderThan) {
    auto opened = BeneathFolder::Open(root, folder);
    if (!opened) return 0;
    // O_PATH cannot be read: the folder is opened again from there to list it.
    const int fd = openat(opened->Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return 0;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        struct stat st;
        if (IsTemporaryName(entry->d_name) &&
            fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            IsBefore(st.st_ctim, olderThan)) {
            stale.emplace_back(entry->d_name);
        }
    }
    int removed = 0;
    for (const std::string& name : stale)
        removed += unlinkat(fd, name.c_str(), 0) == 0 ? 1 : 0;
    closedir(dir);
    return removed;
}

Status FlushFileSystem(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Status::Error(errno);
    const int error = syncfs(fd) == 0 ? 0 : errno;
    close(fd);
    return error ? Status::Error(error) : Status::Ok();
}

}  // namespace hx::platform
