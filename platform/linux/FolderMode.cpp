#include "platform/FolderMode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/BeneathFolder.h"
#include "platform/Paths.h"

namespace hx::platform {

Result<std::uint32_t> FolderModeOf(const std::string& path) {
    if (!IsPassablePath(path)) return Result<std::uint32_t>::Error(EINVAL);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return Result<std::uint32_t>::Error(errno);
    if (!S_ISDIR(st.st_mode)) return Result<std::uint32_t>::Error(ENOTDIR);
    return static_cast<std::uint32_t>(st.st_mode & 07777);
}

Status SetFolderModeBeneath(const std::string& root, const std::string& folder,
                            std::uint32_t mode) {
    auto opened = BeneathFolder::Open(root, folder);
    if (!opened) return opened.status();
    struct stat st;
    if (fstat(opened->Fd(), &st) != 0) return Status::Error(errno);
    if ((st.st_mode & 07777) == mode) return Status::Ok();
    // The descriptor is an O_PATH one, which fchmod refuses; its /proc name reaches the very
    // folder held open.
    const std::string self = "/proc/self/fd/" + std::to_string(opened->Fd());
    if (chmod(self.c_str(), static_cast<mode_t>(mode)) == 0) return Status::Ok();
    if (errno != ENOENT) return Status::Error(errno);
    // Without /proc: the folder opened for reading from the held one.
    const int fd = openat(opened->Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Status::Error(errno);
    const int error = fchmod(fd, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
    close(fd);
    return error ? Status::Error(error) : Status::Ok();
}

}  // namespace hx::platform
