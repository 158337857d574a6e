#include "platform/MoveAside.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace hx::platform {

namespace {

// 0, or EEXIST when `to` is taken, or the failure.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: look first, which only a name taken in
    // between could defeat.
    struct stat st;
    if (lstat(to.c_str(), &st) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

Result<std::string> MoveAside(const std::string& path, const std::string& name) {
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = n == 1 ? name : name + "-" + std::to_string(n);
        const int error = RenameWithoutReplacing(path, aside);
        if (error == 0) return aside;
        if (error != EEXIST) return Result<std::string>::Error(error);
    }
    return Result<std::string>::Error(EEXIST);
}

}  // namespace hx::platform
