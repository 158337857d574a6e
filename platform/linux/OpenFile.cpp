#include "platform/OpenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace hx::platform {

namespace {

// Writes what it can of `bytes` and says how much that was.
Status WriteCounting(int fd, std::string_view bytes, std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A write that stores nothing and says nothing: the disk is full.
        if (n <= 0) return Status::Error(n < 0 ? errno : ENOSPC);
        written += static_cast<std::size_t>(n);
    }
    return Status::Ok();
}

}  // namespace

Result<int> CreateTempFile(std::string& pathTemplate) {
    const int fd = ::mkostemp(pathTemplate.data(), O_CLOEXEC);
    if (fd < 0) return Result<int>::Error(errno);
    return fd;
}

int RefusalForMode(std::uint32_t mode) {
    if (S_ISREG(mode)) return 0;
    return S_ISDIR(mode) ? EISDIR : EINVAL;
}

Result<int> OpenRegularFile(const std::string& path, int flags, std::uint32_t mode) {
    // Looked at first, so a device is not even opened (opening one can act: a tape rewinds).
    struct stat st {};
    const bool linkFollowed = !(flags & O_NOFOLLOW);
    if ((linkFollowed ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) == 0 &&
        !S_ISLNK(st.st_mode)) {
        if (const int refusal = RefusalForMode(st.st_mode)) return Result<int>::Error(refusal);
    }
    // O_NONBLOCK: opening a FIFO otherwise waits for its other end, for good if none comes.
    // It changes nothing for the reads and writes of a regular file.
    const int fd =
        ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, static_cast<mode_t>(mode));
    // What a write-only open of a FIFO without a reader (or of a socket) says.
    if (fd < 0) return Result<int>::Error(errno == ENXIO ? EINVAL : errno);
    // Looked at again once open: the name may have been given to something else meanwhile.
    const int refusal = ::fstat(fd, &st) != 0 ? errno : RefusalForMode(st.st_mode);
    if (refusal != 0) {
        ::close(fd);
        return Result<int>::Error(refusal);
    }
    return fd;
}

Result<int> OpenForAppend(const std::string& path, std::uint32_t mode) {
    return OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, mode);
}

Status CloseFd(int fd) {
    return ::close(fd) == 0 ? Status::Ok() : Status::Error(errno);
}

Status SetModeFd(int fd, std::uint32_t mode) {
    return ::fchmod(fd, static_cast<mode_t>(mode)) == 0 ? Status::Ok() : Status::Error(errno);
}

Status WriteAllFd(int fd, std::string_view bytes) {
    std::size_t written = 0;
    return WriteCounting(fd, bytes, written);
}

Status AppendWholeFd(int fd, std::string_view bytes) {
    // Appends go to the end; where that was is where a torn piece is cut back to.
    const off_t start = ::lseek(fd, 0, SEEK_END);
    std::size_t written = 0;
    const Status status = WriteCounting(fd, bytes, written);
    if (!status && start >= 0 && written > 0) (void)::ftruncate(fd, start);
    return status;
}

Result<std::string> ReadRestFd(int fd, std::size_t limit) {
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        if (static_cast<std::uint64_t>(st.st_size) > limit)
            return Result<std::string>::Error(EFBIG);
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Result<std::string>::Error(errno);
        if (n == 0) return bytes;
        // A file that grows while it is read, or has no end at all, stops at the limit.
        if (static_cast<std::size_t>(n) > limit - bytes.size())
            return Result<std::string>::Error(EFBIG);
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

Result<std::string> ReadAllFd(int fd) {
    std::string bytes;
    char buffer[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Result<std::string>::Error(errno);
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

Result<std::int64_t> PositionFd(int fd) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at < 0) return Result<std::int64_t>::Error(errno);
    return static_cast<std::int64_t>(at);
}

}  // namespace hx::platform
