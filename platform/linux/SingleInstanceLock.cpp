#include "platform/SingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace hx::platform {

namespace {

class FlockInstanceLock : public SingleInstanceLock {
public:
    explicit FlockInstanceLock(int fd) : fd_(fd) {}
    ~FlockInstanceLock() override { close(fd_); }  // closing the last descriptor unlocks

private:
    int fd_;
};

bool IsFolder(const char* path) {
    struct stat st {};
    return path && *path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int LockFolderRefusal(std::uint32_t mode, std::uint32_t owner, std::uint32_t user) {
    if (!S_ISDIR(mode)) return ENOTDIR;
    return owner != user || (mode & (S_IWGRP | S_IWOTH)) != 0 ? EACCES : 0;
}

std::string InstanceLockFolderPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsFolder(runtime)) return runtime;
    const char* tmp = std::getenv("TMPDIR");
    return std::string(IsFolder(tmp) ? tmp : "/tmp") + "/hx2000-" +
           std::to_string(static_cast<unsigned long>(getuid()));
}

Result<std::string> InstanceLockFolder() {
    const std::string folder = InstanceLockFolderPath();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool ownFolder = !IsFolder(runtime);
    // Only the folder in the shared temporary folder is ours to make; a name there that is
    // a symlink may lead anywhere another user chose.
    if (ownFolder && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return Result<std::string>::Error(errno);
    struct stat st {};
    if ((ownFolder ? lstat(folder.c_str(), &st) : stat(folder.c_str(), &st)) != 0)
        return Result<std::string>::Error(errno);
    const int refusal = LockFolderRefusal(st.st_mode, st.st_uid, getuid());
    if (refusal != 0) return Result<std::string>::Error(refusal == ENOTDIR ? EACCES : refusal);
    return folder;
}

Result<InstanceLockAttempt> TryAcquireInstanceLock(std::string_view name) {
    auto folder = InstanceLockFolder();
    if (!folder) return folder.status();
    std::string path = *folder + "/" + std::string(name) + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result<InstanceLockAttempt>::Error(errno);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int code = errno;
        close(fd);
        if (code == EWOULDBLOCK) return InstanceLockAttempt{};
        return Result<InstanceLockAttempt>::Error(code);
    }
    return InstanceLockAttempt{std::make_unique<FlockInstanceLock>(fd)};
}

}  // namespace hx::platform
