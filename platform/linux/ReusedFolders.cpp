/*
 * Keeps, for each thread inside a CopyFolderReuse scope, the destination folder, source folder and
 * /proc/self/fd it opened last, so files copied one after another within one folder skip reopening
 * it. The outermost CopyFolderReuse on a thread creates that state and deletes it, and nested ones
 * leave it alone. Outside a scope nothing is held: DestinationFolder opens afresh each time and
 * the other lookups return -1. A caller that fails with `reused` set calls the matching Forget
 * function and tries again.
 */
#include "platform/linux/ReusedFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSystem.h"

namespace hx::platform::linux_impl {

std::optional<bool> DestFolder::PassesOnCompression() const {
    // The statx runs once per folder, even when it fails or the flag is unreported, and leaves
    // nullopt then, so callers ask the file itself.
    if (!compressionKnown_) {
        compressionKnown_ = true;
        struct statx stx;
        if (statx(Fd(), "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_TYPE, &stx) == 0 &&
            (stx.stx_attributes_mask & STATX_ATTR_COMPRESSED)) {
            compression_ = (stx.stx_attributes & STATX_ATTR_COMPRESSED) != 0;
        }
    }
    return compression_;
}

namespace {

// A descriptor closed when it is replaced or its thread's scope ends.
class HeldFd {
public:
    HeldFd() = default;
    ~HeldFd() { Reset(-1); }
    HeldFd(const HeldFd&) = delete;
    HeldFd& operator=(const HeldFd&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

struct Reused {
    std::string destRoot;
    std::string destPath;
    std::shared_ptr<const DestFolder> dest;
    std::string sourcePath;
    HeldFd source;
    bool procTried = false;  // /proc is opened once per scope, and not again if missing
    HeldFd proc;
};
thread_local Reused* tReused = nullptr;

}  // namespace

Result<std::shared_ptr<const DestFolder>> DestinationFolder(const std::string& root,
                                                            const std::string& path, bool& reused) {
    using R = Result<std::shared_ptr<const DestFolder>>;
    Reused* last = tReused;
    // Root and path must both match: the same path beneath another root is another folder.
    if (last && last->dest && last->destRoot == root && last->destPath == path) {
        reused = true;
        return last->dest;
    }
    reused = false;
    auto opened = BeneathFolder::Open(root, path);
    if (!opened) return R::Error(opened.error());
    auto folder = std::make_shared<const DestFolder>(std::move(*opened));
    if (last) {
        last->destRoot = root;
        last->destPath = path;
        last->dest = folder;
    }
    return folder;
}

void ForgetDestinationFolder() {
    if (!tReused) return;
    tReused->dest.reset();
    tReused->destPath.clear();
}

int SourceFolderFd(const std::string& path, bool& reused) {
    reused = false;
    Reused* last = tReused;
    if (!last) return -1;
    if (last->source.Get() >= 0 && last->sourcePath == path) {
        reused = true;
        return last->source.Get();
    }
    // The old descriptor is closed first, so at most one source folder is held.
    ForgetSourceFolder();
    // An empty path stands for the current folder.
    const int fd = open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    last->source.Reset(fd);
    last->sourcePath = path;
    return fd;
}

void ForgetSourceFolder() {
    if (!tReused) return;
    tReused->source.Reset(-1);
    tReused->sourcePath.clear();
}

int ProcessFdFolder() {
    Reused* last = tReused;
    if (!last) return -1;
    // A failed open is remembered too: proc stays -1 and is not tried again within the scope.
    if (!last->procTried) {
        last->procTried = true;
        last->proc.Reset(open("/proc/self/fd", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return last->proc.Get();
}

}  // namespace hx::platform::linux_impl

namespace hx::platform {

CopyFolderReuse::CopyFolderReuse() {
    if (!linux_impl::tReused) {
        linux_impl::tReused = new linux_impl::Reused;
        owner_ = true;
    }
}

CopyFolderReuse::~CopyFolderReuse() {
    if (!owner_) return;
    delete linux_impl::tReused;
    linux_impl::tReused = nullptr;
}

}  // namespace hx::platform
