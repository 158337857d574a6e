/*
 * Thin wrappers over the POSIX calls that make, create, remove and rename entries. Each failure
 * becomes a Status carrying errno.
 */
#include "platform/FileEntries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace hx::platform {

Status MakeFolder(const std::string& path, std::uint32_t mode) {
    if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) != 0) return Status::Error(errno);
    return Status::Ok();
}

Status CreateFileIfMissing(const std::string& path, std::uint32_t mode) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    // Because of O_EXCL, an existing entry, even a folder or symlink, counts as done and is left
    // untouched.
    if (fd < 0) return errno == EEXIST ? Status::Ok() : Status::Error(errno);
    ::close(fd);
    return Status::Ok();
}

Status RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return Status::Error(errno);
    return Status::Ok();
}

Status RemoveEmptyFolder(const std::string& path) {
    if (::rmdir(path.c_str()) != 0) return Status::Error(errno);
    return Status::Ok();
}

Status RenameEntry(const std::string& from, const std::string& to) {
    // rename replaces an existing target file and fails when the target is a non-empty folder.
    if (::rename(from.c_str(), to.c_str()) != 0) return Status::Error(errno);
    return Status::Ok();
}

}  // namespace hx::platform
