/*
 * Reads and writes whole files with the platform's open helpers. ReadWholeFile and ReadFileStart
 * open regular files only and close what they open. ReplaceFileSynced and LinkNewFile first write
 * a temporary file and sync it, and only then give it the final name.
 */
#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/OpenFile.h"

namespace hx::platform {

Result<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
    const Result<int> fd = OpenRegularFile(path, O_RDONLY);
    if (!fd) return fd.status();
    Result<std::string> bytes = ReadRestFd(*fd, limit);
    ::close(*fd);
    return bytes;
}

Result<std::size_t> ReadFileStart(const std::string& path, char* buffer, std::size_t size) {
    const Result<int> opened = OpenRegularFile(path, O_RDONLY | O_NOFOLLOW);
    if (!opened) return opened.status();
    const int fd = *opened;
    std::size_t got = 0;
    // Reads repeat until the buffer is full or the file ends, so a count below size means the file
    // was shorter.
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return Result<std::size_t>::Error(error);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return got;
}

Status ReplaceFileSynced(const std::string& path, const std::string& temp, std::string_view bytes) {
    ::unlink(temp.c_str());  // a writer killed before its rename leaves one behind
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Status::Error(errno);
    if (Status written = WriteAllFd(fd, bytes); !written) {
        ::close(fd);
        ::unlink(temp.c_str());
        return written;
    }
    // Both the sync error and the close error are collected before deciding, and the sync error is
    // reported first.
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (synced != 0 || closed != 0) {
        ::unlink(temp.c_str());
        return Status::Error(synced != 0 ? synced : closed);
    }
    // rename replaces any existing file at path in a single step.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Status::Error(error);
    }
    return Status::Ok();
}

Status LinkNewFile(const std::string& path, std::string_view bytes) {
    std::string temp = path + ".XXXXXX";
    Result<int> fd = CreateTempFile(temp);
    if (!fd) return fd.status();
    int error = 0;
    if (Status written = WriteAllFd(*fd, bytes); !written) {
        error = written.error();
    } else if (::fsync(*fd) != 0) {
        error = errno;
    }
    if (::close(*fd) != 0 && error == 0) error = errno;
    // Unlike rename, link never replaces a file: an existing path fails with EEXIST, which counts
    // as success and keeps the old file. The temporary name is removed in either case.
    if (error == 0 && ::link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST) error = errno;
    ::unlink(temp.c_str());
    return error == 0 ? Status::Ok() : Status::Error(error);
}

}  // namespace hx::platform
