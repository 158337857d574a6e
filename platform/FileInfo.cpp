/*
 * Answers questions about paths and open descriptors by turning a stat or statx record into a
 * FileInfo that keeps only the permission bits of the mode. StatPath, IsExistingFile and
 * IsSameFile go through ClassifyAt, which looks at the entry itself and follows a symlink only to
 * see whether it leads to a regular file. StatEntry, StatOpen and StatFolder call lstat, fstat or
 * stat directly. Every call that takes a path first checks it with IsPassablePath, directly or
 * through StatPath.
 */
#include "platform/FileInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Paths.h"
#include "platform/linux/StatInfo.h"

namespace hx::platform {

namespace linux_impl {

// Masking with 07777 keeps the type bits out of mode. The caller gives kind and isSymlink because,
// for a followed link, the record is the target's while isSymlink must still be true.
FileInfo InfoFromStat(const struct stat& st, FileKind kind, bool isSymlink) {
    FileInfo info;
    info.kind = kind;
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.mtime = st.st_mtim;
    info.atime = st.st_atim;
    info.ctime = st.st_ctim;
    info.mode = st.st_mode & 07777;
    info.device = st.st_dev;
    info.inode = st.st_ino;
    info.isSymlink = isSymlink;
    return info;
}

// Does the same mapping for a statx record: the split timestamps are narrowed into timespec, and
// the device is rebuilt from major and minor with makedev so that it has the form st_dev has.
FileInfo InfoFromStatx(const struct statx& stx, FileKind kind, bool isSymlink) {
    FileInfo info;
    info.kind = kind;
    info.size = stx.stx_size;
    info.mtime = {static_cast<time_t>(stx.stx_mtime.tv_sec),
                  static_cast<long>(stx.stx_mtime.tv_nsec)};
    info.atime = {static_cast<time_t>(stx.stx_atime.tv_sec),
                  static_cast<long>(stx.stx_atime.tv_nsec)};
    info.ctime = {static_cast<time_t>(stx.stx_ctime.tv_sec),
                  static_cast<long>(stx.stx_ctime.tv_nsec)};
    info.mode = stx.stx_mode & 07777;
    info.device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
    info.inode = stx.stx_ino;
    info.isSymlink = isSymlink;
    return info;
}

// Looks at `name` relative to dirFd without following a final symlink; with AT_FDCWD, as StatPath
// passes it, the name is taken from the working directory.
Result<FileInfo> ClassifyAt(int dirFd, const char* name) {
    struct stat st;
    if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return Result<FileInfo>::Error(errno);
    if (S_ISREG(st.st_mode)) return InfoFromStat(st, FileKind::Regular, false);
    if (S_ISDIR(st.st_mode)) return InfoFromStat(st, FileKind::Directory, false);
    if (S_ISLNK(st.st_mode)) {
        // Following is only a stat: the target is never opened, so a link to a FIFO or a
        // device cannot block. A link to a folder stays Other, so no walk ever descends into it.
        struct stat target;
        // When the link dangles or this second look fails for any reason, the result falls back to
        // the link's own record, reported as Other.
        if (fstatat(dirFd, name, &target, 0) == 0 && S_ISREG(target.st_mode)) {
            return InfoFromStat(target, FileKind::Regular, true);
        }
        return InfoFromStat(st, FileKind::Other, true);
    }
    return InfoFromStat(st, FileKind::Other, false);
}

}  // namespace linux_impl

// A trailing "/" would make the kernel follow a symlink to a folder, so it is dropped first.
Result<FileInfo> StatPath(const std::string& path) {
    if (!IsPassablePath(path)) return Result<FileInfo>::Error(EINVAL);
    // For example "a/link/" is looked up as "a/link", so a link to a folder reports Other instead
    // of the folder.
    return linux_impl::ClassifyAt(AT_FDCWD, WithoutTrailingSep(path).c_str());
}

Result<FileInfo> StatEntry(const std::string& path) {
    if (!IsPassablePath(path)) return Result<FileInfo>::Error(EINVAL);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return Result<FileInfo>::Error(errno);
    // Unlike ClassifyAt, this never follows a symlink: a link always lands in Other with isSymlink
    // set.
    const FileKind kind = S_ISREG(st.st_mode)   ? FileKind::Regular
                          : S_ISDIR(st.st_mode) ? FileKind::Directory
                                                : FileKind::Other;
    return linux_impl::InfoFromStat(st, kind, S_ISLNK(st.st_mode));
}

Result<FileInfo> StatOpen(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return Result<FileInfo>::Error(errno);
    // A folder's descriptor also reports Other here, and isSymlink is always false.
    return linux_impl::InfoFromStat(st, S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other,
                                    false);
}

Result<FileInfo> StatFolder(const std::string& path) {
    if (!IsPassablePath(path)) return Result<FileInfo>::Error(EINVAL);
    struct stat st;
    // stat follows symlinks, so a link to a folder passes and reports Directory with isSymlink
    // false.
    if (stat(path.c_str(), &st) != 0) return Result<FileInfo>::Error(errno);
    if (!S_ISDIR(st.st_mode)) return Result<FileInfo>::Error(ENOTDIR);
    return linux_impl::InfoFromStat(st, FileKind::Directory, false);
}

bool IsExistingFile(const std::string& path) {
    auto info = StatPath(path);
    return info.ok() && info->kind == FileKind::Regular;
}

bool IsExistingFolder(const std::string& path) {
    struct stat st;
    // lstat on the path without its trailing separator: a symlink to a folder answers false, where
    // StatFolder would follow it.
    return IsPassablePath(path) && lstat(WithoutTrailingSep(path).c_str(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

Result<std::string> SymlinkTarget(const std::string& path) {
    if (!IsPassablePath(path)) return Result<std::string>::Error(EINVAL);
    const std::string link = WithoutTrailingSep(path);
    // readlink fills at most the buffer and adds no terminator, so a length equal to the size may
    // mean the target was cut. For example, a 300-byte target gives 256, the buffer grows to 512,
    // and 300 < 512 ends the loop.
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = readlink(link.c_str(), target.data(), target.size());
        if (length < 0) return Result<std::string>::Error(errno);
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);  // possibly cut short: read again with more room
    }
}

// A failure of either lookup, ENOENT included, gives false; a symlink to a regular file compares
// as its target.
bool IsSameFile(const std::string& a, const std::string& b) {
    auto infoA = StatPath(a);
    if (!infoA.ok()) return false;
    auto infoB = StatPath(b);
    return infoB.ok() && infoA->device == infoB->device && infoA->inode == infoB->inode;
}

}  // namespace hx::platform
