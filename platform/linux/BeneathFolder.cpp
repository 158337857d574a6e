/*
 * Opens a folder as an O_PATH descriptor reached from a root without following symlinks or leaving
 * the root, and makes folders inside such a descriptor. Open normalises both paths and refuses a
 * folder outside the root with EXDEV. It then checks the opened root against any pin for its name
 * and resolves the rest with openat2, or level by level where openat2 is refused. Each PinnedRoot
 * adds a root's device and inode to a process-wide list for its lifetime, so a different folder
 * put in place under that name is reported as ENOENT.
 */
#include "platform/BeneathFolder.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/Paths.h"

namespace hx::platform {

namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// One level at a time, each opened without following a symlink: for kernels without openat2.
int OpenLevels(int rootFd, const std::string& relative) {
    // Works on a copy so that rootFd stays the caller's to close; each step closes the level it
    // came from.
    int fd = dup(rootFd);
    std::size_t start = 0;
    while (fd >= 0 && start < relative.size()) {
        std::size_t end = relative.find(kSep, start);
        if (end == std::string::npos) end = relative.size();
        const std::string name = relative.substr(start, end - start);
        start = end + 1;
        // Empty components from doubled or trailing separators are skipped, so "a//b/" opens a,
        // then b.
        if (name.empty()) continue;
        const int next = openat(fd, name.c_str(), kFolderFlags | O_NOFOLLOW);
        // errno is saved here because fstat and close below may change it.
        int error = next < 0 ? errno : 0;
        struct stat st;
        // O_PATH with O_NOFOLLOW opens a symlink itself instead of failing.
        if (next >= 0 && fstat(next, &st) == 0 && !S_ISDIR(st.st_mode))
            error = S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
        close(fd);
        fd = -1;
        if (error) {
            if (next >= 0) close(next);
            errno = error;
            return -1;
        }
        fd = next;
    }
    return fd;
}

struct Pin {
    std::string root;  // as Open compares it: normalised, "/"-terminated
    dev_t device;
    ino_t inode;
};

// Few pins, looked at on every open of a root: a count read without the lock lets the common
// case, no pin at all, pass at no cost.
std::mutex gPinsMutex;
std::vector<Pin> gPins;
std::atomic<std::size_t> gPinCount{0};

// Whether the root `top`, open as `rootFd`, is the folder pinned at its name (if one is).
bool MatchesPin(const std::string& top, int rootFd) {
    if (gPinCount.load(std::memory_order_acquire) == 0) return true;
    std::lock_guard lock(gPinsMutex);
    for (const Pin& pin : gPins) {
        // Only the first pin with this root is compared; a root that has no pin passes.
        if (pin.root != top) continue;
        struct stat st;
        return fstat(rootFd, &st) == 0 && st.st_dev == pin.device && st.st_ino == pin.inode;
    }
    return true;
}

}  // namespace

PinnedRoot::PinnedRoot(const std::string& root, std::uint64_t device, std::uint64_t inode)
    : root_(WithTrailingSep(LexicallyNormal(root))) {
    std::lock_guard lock(gPinsMutex);
    gPins.push_back({root_, static_cast<dev_t>(device), static_cast<ino_t>(inode)});
    gPinCount.store(gPins.size(), std::memory_order_release);
}

PinnedRoot::~PinnedRoot() {
    std::lock_guard lock(gPinsMutex);
    // Removes only the first entry with this root.
    for (auto it = gPins.begin(); it != gPins.end(); ++it) {
        if (it->root == root_) {
            gPins.erase(it);
            break;
        }
    }
    gPinCount.store(gPins.size(), std::memory_order_release);
}

BeneathFolder::~BeneathFolder() {
    if (fd_ >= 0) close(fd_);
}

// The moved-from object holds -1, so its destructor closes nothing.
BeneathFolder::BeneathFolder(BeneathFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

BeneathFolder& BeneathFolder::operator=(BeneathFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Result<BeneathFolder> BeneathFolder::Open(const std::string& root, const std::string& folder) {
    using R = Result<BeneathFolder>;
    if (!IsPassablePath(root) || !IsPassablePath(folder)) return R::Error(EINVAL);
    // With no root, the folder (or the current folder when it is empty) is opened directly, with
    // no beneath checks.
    if (root.empty()) {
        const int fd = open(folder.empty() ? "." : folder.c_str(), kFolderFlags);
        if (fd < 0) return R::Error(errno);
        return BeneathFolder(fd);
    }
    const std::string top = WithTrailingSep(LexicallyNormal(root));
    const std::string wanted = WithTrailingSep(LexicallyNormal(folder));
    // Both paths end in a separator, so the prefix test works by whole components: root "/a"
    // becomes "/a/", which "/ab/" does not start with.
    if (!wanted.starts_with(top)) return R::Error(EXDEV);
    const std::string relative = wanted.substr(top.size());

    const int rootFd = open(top.c_str(), kFolderFlags);
    if (rootFd < 0) return R::Error(errno);
    // A root whose device or inode differs from its pin is reported as missing.
    if (!MatchesPin(top, rootFd)) {
        close(rootFd);
        return R::Error(ENOENT);
    }
    // The wanted folder is the root itself, so rootFd becomes the result instead of being closed.
    if (relative.empty()) return BeneathFolder(rootFd);
    open_how how{};
    how.flags = kFolderFlags;
    // RESOLVE_BENEATH refuses any step out of the root, and the other flags refuse every symlink
    // on the way.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    int fd = static_cast<int>(syscall(SYS_openat2, rootFd, relative.c_str(), &how, sizeof how));
    // Where openat2 itself is unavailable or refused, the walk falls back to one level at a time.
    if (fd < 0 && (errno == ENOSYS || errno == EPERM)) fd = OpenLevels(rootFd, relative);
    // errno is taken before close(rootFd) can overwrite it.
    const int error = fd < 0 ? errno : 0;
    close(rootFd);
    if (error) return R::Error(error);
    return BeneathFolder(fd);
}

// Gives true when it made the folder and false when a real folder was already there. A symlink at
// the name gives ELOOP, and anything else gives EEXIST.
Result<bool> MakeFolderIn(const BeneathFolder& folder, const std::string& name,
                          std::uint32_t mode) {
    if (!IsPassablePath(name)) return Result<bool>::Error(EINVAL);
    if (mkdirat(folder.Fd(), name.c_str(), static_cast<mode_t>(mode)) == 0) return true;
    if (errno != EEXIST) return Result<bool>::Error(errno);
    struct stat st;
    // AT_SYMLINK_NOFOLLOW keeps a link to a folder from passing as a folder.
    if (fstatat(folder.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Result<bool>::Error(errno);
    if (S_ISDIR(st.st_mode)) return false;
    return Result<bool>::Error(S_ISLNK(st.st_mode) ? ELOOP : EEXIST);
}

Result<bool> MakeRealFolderIn(const BeneathFolder& folder, const std::string& name,
                              std::uint32_t mode) {
    auto made = MakeFolderIn(folder, name, mode);
    // Only ELOOP, meaning a symlink at the name, is acted on; success and other failures return
    // unchanged.
    if (made || made.error() != ELOOP) return made;
    // Without AT_REMOVEDIR: should a folder have taken the link's place meanwhile, it stays.
    if (unlinkat(folder.Fd(), name.c_str(), 0) != 0) return Result<bool>::Error(errno);
    // If a new link appears in between, the second attempt's ELOOP is returned, not retried.
    return MakeFolderIn(folder, name, mode);
}

}  // namespace hx::platform
