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

Result<int> OpenForAppend(const std::string& path, std::uint32_t mode) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return Result<int>::Error(errno);
    return fd;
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

Result<std::string> ReadRestFd(int fd) {
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Result<std::string>::Error(errno);
        if (n == 0) return bytes;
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
