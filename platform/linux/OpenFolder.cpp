#include "platform/OpenFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/BeneathFolder.h"
#include "platform/Paths.h"
#include "platform/linux/StatInfo.h"

namespace hx::platform {

OpenFolder::OpenFolder(std::string path) : path_(std::move(path)) {
    OpenAsNamed();
}

OpenFolder::OpenFolder(const std::string& root, std::string path) : path_(std::move(path)) {
    if (root.empty()) {
        OpenAsNamed();
        return;
    }
    auto reached = BeneathFolder::Open(root, path_);
    if (!reached && reached.error() == EXDEV) {
        OpenAsNamed();
    } else if (!reached) {
        // A link in the tree leads out of it: what lies behind it is no part of the tree.
        openError_ = reached.error() == ELOOP ? ENOENT : reached.error();
        beneath_ = true;
    } else {
        fd_ = dup(reached->Fd());
        if (fd_ < 0) openError_ = errno;
    }
}

void OpenFolder::OpenAsNamed() {
    // O_PATH: only for looking up names below it, so a folder without read permission serves
    // as well as a path does.
    fd_ = IsPassablePath(path_) ? open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
    if (fd_ < 0) openError_ = IsPassablePath(path_) ? errno : EINVAL;
}

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) close(fd_);
}

Result<FileInfo> OpenFolder::Stat(const std::string& name) const {
    if (!IsPassablePath(name)) return Result<FileInfo>::Error(EINVAL);
    if (fd_ >= 0) return linux_impl::ClassifyAt(fd_, name.c_str());
    if (openError_ == ENOENT || beneath_) return Result<FileInfo>::Error(openError_);
    // Not a folder, or not reachable: the whole path tells what there is to tell.
    return StatPath(path_ + name);
}

}  // namespace hx::platform
