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

// The runtime folder named by `runtime` when it is an absolute path to a folder fit for the
// lock files; empty otherwise. A symlink given there is the user's own choice and is followed.
std::string FitRuntimeFolder(const char* runtime) {
    if (runtime == nullptr || runtime[0] != '/') return {};
    struct stat st {};
    if (stat(runtime, &st) != 0 || LockFolderRefusal(st.st_mode, st.st_uid, getuid()) != 0)
        return {};
    return runtime;
}

std::string PrivateTempFolder(const std::string& tempRoot) {
    return tempRoot + "/hx2000-" + std::to_string(static_cast<unsigned long>(getuid()));
}

}  // namespace

int LockFolderRefusal(std::uint32_t mode, std::uint32_t owner, std::uint32_t user) {
    if (!S_ISDIR(mode)) return ENOTDIR;
    return owner != user || (mode & (S_IWGRP | S_IWOTH)) != 0 ? EACCES : 0;
}

std::string InstanceLockFolderPath() {
    const std::string runtime = FitRuntimeFolder(std::getenv("XDG_RUNTIME_DIR"));
    return runtime.empty() ? PrivateTempFolder(kSharedTempRoot) : runtime;
}

Result<std::string> InstanceLockFolder(const char* runtime, const std::string& tempRoot) {
    if (std::string fit = FitRuntimeFolder(runtime); !fit.empty()) return fit;
    // In the shared temporary folder anyone may have put the name first: a symlink there may
    // lead anywhere another user chose, so it is looked at, never through.
    const std::string folder = PrivateTempFolder(tempRoot);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return Result<std::string>::Error(errno);
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) return Result<std::string>::Error(errno);
    if (LockFolderRefusal(st.st_mode, st.st_uid, getuid()) != 0)
        return Result<std::string>::Error(EACCES);
    return folder;
}

Result<std::string> InstanceLockFolder() {
    return InstanceLockFolder(std::getenv("XDG_RUNTIME_DIR"), kSharedTempRoot);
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
