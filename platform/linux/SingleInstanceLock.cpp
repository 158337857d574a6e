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

Result<std::string> InstanceLockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsFolder(runtime)) return std::string(runtime);

    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(IsFolder(tmp) ? tmp : "/tmp") + "/hx2000-" +
                         std::to_string(static_cast<unsigned long>(getuid()));
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return Result<std::string>::Error(errno);
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) return Result<std::string>::Error(errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
        return Result<std::string>::Error(EACCES);
    }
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
