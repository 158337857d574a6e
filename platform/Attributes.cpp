#include "platform/Attributes.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/Paths.h"
#include "platform/linux/StatInfo.h"

// Stored forms (both plain text, so `getfattr -d` shows them as they are):
//   user.hx2000.attrib   the stored flags as letters in a fixed order: "H" hidden, "S" system,
//                        e.g. "HS". Absent means neither. Readers ignore letters they do not
//                        know, so a later flag can be added without breaking older readers.
//   user.hx2000.archived the (mtime, size) stamp of the moment the archive attribute was cleared:
//                        "<mtime seconds>.<9-digit nanoseconds> <size in bytes>", e.g.
//                        "1700000000.000000000 42". The archive attribute reads as set whenever
//                        the stamp is absent or differs from the file's current stamp, so any
//                        write (which moves the mtime or the size) sets it again.
namespace hx::platform {

namespace {

constexpr const char* kFlagsName = "user.hx2000.attrib";
constexpr const char* kStampName = "user.hx2000.archived";

bool IsUnsupported(int error) {
    return error == ENOTSUP || error == EOPNOTSUPP;
}

std::string StampText(const timespec& mtime, std::uint64_t size) {
    char text[64];
    std::snprintf(text, sizeof text, "%lld.%09ld %" PRIu64, static_cast<long long>(mtime.tv_sec),
                  static_cast<long>(mtime.tv_nsec), size);
    return text;
}

std::string FlagsText(bool hidden, bool system) {
    std::string text;
    if (hidden) text += 'H';
    if (system) text += 'S';
    return text;
}

// The file an attribute change acts on: a path (symlinks followed, as for every attribute
// call but GiveArchiveOnlyNoFollow) or an open descriptor. Each call returns 0 or an errno.
class Target {
public:
    // `follow` false: the entry the path names itself, a symlink there included.
    explicit Target(const std::string& path, bool follow = true)
        : path_(path.c_str()), follow_(follow) {}
    explicit Target(int fd) : fd_(fd) {}

    int Stat(struct stat& st) const {
        const int rc = !path_ ? fstat(fd_, &st) : follow_ ? stat(path_, &st) : lstat(path_, &st);
        return rc == 0 ? 0 : errno;
    }
    int Chmod(mode_t mode) const {
        const int rc = path_ ? fchmodat(AT_FDCWD, path_, mode, follow_ ? 0 : AT_SYMLINK_NOFOLLOW)
                             : fchmod(fd_, mode);
        return rc == 0 ? 0 : errno;
    }
    // The value, or "" with `error` set (ENODATA when absent).
    std::string Get(const char* name, int& error) const {
        char buffer[96];
        const ssize_t n = !path_    ? fgetxattr(fd_, name, buffer, sizeof buffer)
                          : follow_ ? getxattr(path_, name, buffer, sizeof buffer)
                                    : lgetxattr(path_, name, buffer, sizeof buffer);
        error = n < 0 ? errno : 0;
        return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
    }
    ssize_t List(char* names, std::size_t size) const {
        return !path_    ? flistxattr(fd_, names, size)
               : follow_ ? listxattr(path_, names, size)
                         : llistxattr(path_, names, size);
    }
    int Set(const char* name, const std::string& value) const {
        const int rc = !path_    ? fsetxattr(fd_, name, value.data(), value.size(), 0)
                       : follow_ ? setxattr(path_, name, value.data(), value.size(), 0)
                                 : lsetxattr(path_, name, value.data(), value.size(), 0);
        return rc == 0 ? 0 : errno;
    }
    // Removing what is not there, or where nothing can be stored, is no error.
    int Remove(const char* name) const {
        const int rc = !path_    ? fremovexattr(fd_, name)
                       : follow_ ? removexattr(path_, name)
                                 : lremovexattr(path_, name);
        if (rc == 0 || errno == ENODATA || IsUnsupported(errno)) return 0;
        return errno;
    }

private:
    const char* path_ = nullptr;
    bool follow_ = true;
    int fd_ = -1;
};

// Writing a user xattr needs write permission on the file itself, which a read-only file
// lacks for its owner too; the owner write bit is lent for the moment of the write (a mode
// change moves neither the mtime nor the size, so a stamp written meanwhile stays current).
int WriteLendingOwnerWrite(const Target& target, mode_t mode, const char* name,
                           const std::string* value) {
    auto write = [&] { return value ? target.Set(name, *value) : target.Remove(name); };
    int error = write();
    if (error != EACCES || (mode & S_IWUSR)) return error;
    if (target.Chmod((mode | S_IWUSR) & 07777) != 0) return error;
    error = write();
    const int restore = target.Chmod(mode & 07777);
    return error ? error : restore;
}

// `asOf`: the stamp a word without archive writes; null: the file's present (mtime, size).
Status Apply(const Target& target, bool hiddenName, std::uint32_t word,
             const ArchiveStamp* asOf = nullptr) {
    if (word == kAttrInvalid) return Status::Error(EINVAL);
    struct stat st;
    if (int error = target.Stat(st)) return Status::Error(error);
    const bool isFolder = S_ISDIR(st.st_mode);
    mode_t mode = st.st_mode;
    int firstError = 0;
    const auto note = [&firstError](int error) {
        if (firstError == 0) firstError = error;
    };

    // Clearing read-only comes first, so the xattr writes below need no lent permission.
    // A folder gets its owner write bit back too, but never loses it.
    const bool readOnly = word & kAttrReadOnly;
    if (!readOnly && !(mode & S_IWUSR)) {
        const int error = target.Chmod((mode | S_IWUSR) & 07777);
        note(error);
        if (error == 0) mode |= S_IWUSR;
    }

    // Each xattr is read first and written only when it must change: most calls then write
    // nothing, and a read-only file needs no lent permission for them.
    const auto update = [&](const char* name, const std::string& wanted) {
        int getError = 0;
        const std::string stored = target.Get(name, getError);
        const bool nothingStored = getError == ENODATA || IsUnsupported(getError);
        if (wanted.empty() ? !nothingStored : wanted != stored) {
            note(WriteLendingOwnerWrite(target, mode, name, wanted.empty() ? nullptr : &wanted));
        }
    };
    // A dot name is hidden already; only what the name cannot say is stored.
    update(kFlagsName, FlagsText((word & kAttrHidden) && !hiddenName, (word & kAttrSystem) != 0));
    const std::string stamp = asOf ? StampText(asOf->mtime, asOf->size)
                                   : StampText(st.st_mtim, static_cast<std::uint64_t>(st.st_size));
    update(kStampName, (word & kAttrArchive) ? std::string() : stamp);

    // Setting read-only comes last, after the xattrs were written with write permission.
    // Every write bit goes, as the backup format's read-only means "nobody replaces it".
    if (readOnly && !isFolder && (mode & 0222)) note(target.Chmod(mode & 07777 & ~0222));
    return firstError ? Status::Error(firstError) : Status::Ok();
}

}  // namespace

bool HasHiddenName(const std::string& path) {
    const std::string name = FileNameOf(WithoutTrailingSep(path));
    return name.size() > 1 && name[0] == '.' && name != "..";
}

namespace {

// The word from one statx of the file and its xattrs, read through `target`.
std::uint32_t WordOf(const struct statx& stx, const Target& target, const std::string& name) {
    std::uint32_t word = 0;
    const bool isFolder = S_ISDIR(stx.stx_mode);
    if (isFolder) word |= kAttrDirectory;
    if (!(stx.stx_mode & S_IWUSR)) word |= kAttrReadOnly;
    if ((stx.stx_attributes_mask & STATX_ATTR_COMPRESSED) &&
        (stx.stx_attributes & STATX_ATTR_COMPRESSED)) {
        word |= kAttrCompressed;
    }
    if (HasHiddenName(name)) word |= kAttrHidden;

    // Most files carry no extended attribute at all: one listing then answers for both reads.
    char names[1024];
    const ssize_t listed = target.List(names, sizeof names);
    if (listed == 0 || (listed < 0 && IsUnsupported(errno))) return word | kAttrArchive;

    int error = 0;
    const std::string flags = target.Get(kFlagsName, error);
    if (IsUnsupported(error)) return word | kAttrArchive;  // nothing stored, nothing to read
    for (char letter : flags) {
        if (letter == 'H') word |= kAttrHidden;
        if (letter == 'S') word |= kAttrSystem;
    }
    const std::string stamp = target.Get(kStampName, error);
    const timespec mtime{static_cast<time_t>(stx.stx_mtime.tv_sec),
                         static_cast<long>(stx.stx_mtime.tv_nsec)};
    if (error != 0 || stamp != StampText(mtime, stx.stx_size)) word |= kAttrArchive;
    return word;
}

constexpr unsigned kWordFields = STATX_TYPE | STATX_MODE | STATX_MTIME | STATX_SIZE;

}  // namespace

std::uint32_t GetAttributes(const std::string& path) {
    struct statx stx;
    // One statx gives type, mode, mtime, size and the compression flag; symlinks are followed,
    // as a link to a file stands for that file.
    if (statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, kWordFields, &stx) != 0) {
        return kAttrInvalid;
    }
    return WordOf(stx, Target(path), path);
}

namespace linux_impl {

std::uint32_t AttributesFromStatx(const struct statx& stx, int fd, const std::string& name) {
    return WordOf(stx, Target(fd), name);
}

}  // namespace linux_impl

std::uint32_t GetAttributesFd(int fd, const std::string& path) {
    if (fd < 0) return GetAttributes(path);
    struct statx stx;
    if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, kWordFields, &stx) != 0) {
        return kAttrInvalid;
    }
    return WordOf(stx, Target(fd), path);
}

Status SetAttributes(const std::string& path, std::uint32_t word) {
    return Apply(Target(path), HasHiddenName(path), word);
}

Status SetAttributesFd(int fd, const std::string& name, std::uint32_t word) {
    return Apply(Target(fd), HasHiddenName(name), word);
}

Status SetAttributes(const std::string& path, std::uint32_t word, const ArchiveStamp& asOf) {
    return Apply(Target(path), HasHiddenName(path), word, &asOf);
}

Status SetAttributesFd(int fd, const std::string& name, std::uint32_t word,
                       const ArchiveStamp& asOf) {
    return Apply(Target(fd), HasHiddenName(name), word, &asOf);
}

namespace {

Status GiveArchiveOnlyTo(const Target& target) {
    struct stat st;
    if (int error = target.Stat(st)) return Status::Error(error);
    if (S_ISLNK(st.st_mode)) return Status::Error(ELOOP);
    int error = 0;
    // Owner write first: it is the read-only clearing, and it lets the removals below pass.
    if (!(st.st_mode & S_IWUSR)) error = target.Chmod((st.st_mode | S_IWUSR) & 07777);
    const int flagsError = target.Remove(kFlagsName);
    const int stampError = target.Remove(kStampName);
    if (error == 0) error = flagsError;
    if (error == 0) error = stampError;
    return error ? Status::Error(error) : Status::Ok();
}

}  // namespace

Status GiveArchiveOnly(const std::string& path) {
    return GiveArchiveOnlyTo(Target(path));
}

Status GiveArchiveOnlyNoFollow(const std::string& path) {
    return GiveArchiveOnlyTo(Target(path, false));
}

namespace {

// Runs `change` on the entry `name` of `folderFd`, held by an O_PATH descriptor: a file
// without read permission is reached as well, and a FIFO is never opened. The change goes
// through the descriptor's /proc name, which leads to that very file.
template <typename Change>
Status ChangeEntryAt(int folderFd, const std::string& name, const Change& change) {
    if (!IsPassablePath(name) || name.find(kSep) != std::string::npos) return Status::Error(EINVAL);
    const int fd = openat(folderFd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return Status::Error(errno);
    struct stat st;
    Status status = Status::Ok();
    if (fstat(fd, &st) != 0) {
        status = Status::Error(errno);
    } else if (S_ISLNK(st.st_mode)) {
        status = Status::Error(ELOOP);
    } else {
        const std::string procName = "/proc/self/fd/" + std::to_string(fd);
        status = change(Target(procName));
    }
    close(fd);
    return status;
}

}  // namespace

Status SetAttributesAt(int folderFd, const std::string& name, std::uint32_t word) {
    return ChangeEntryAt(folderFd, name, [&](const Target& target) {
        return Apply(target, HasHiddenName(name), word);
    });
}

Status GiveArchiveOnlyAt(int folderFd, const std::string& name) {
    return ChangeEntryAt(folderFd, name,
                         [](const Target& target) { return GiveArchiveOnlyTo(target); });
}

namespace {

// The flag as statx reports it, or nullopt where the file system does not report it there.
std::optional<bool> StatxCompressed(int dirFd, const char* path, int flags) {
    struct statx stx;
    if (statx(dirFd, path, flags | AT_STATX_SYNC_AS_STAT, STATX_TYPE, &stx) != 0) return false;
    if (!(stx.stx_attributes_mask & STATX_ATTR_COMPRESSED)) return std::nullopt;
    return (stx.stx_attributes & STATX_ATTR_COMPRESSED) != 0;
}

bool IoctlCompressed(int fd) {
    int flags = 0;
    return ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_COMPR_FL);
}

}  // namespace

bool IsCompressed(const std::string& path) {
    if (auto reported = StatxCompressed(AT_FDCWD, path.c_str(), 0)) return *reported;
    // The file system does not report the flag through statx: ask it directly.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool compressed = IoctlCompressed(fd);
    close(fd);
    return compressed;
}

bool IsCompressedFd(int fd) {
    if (auto reported = StatxCompressed(fd, "", AT_EMPTY_PATH)) return *reported;
    return IoctlCompressed(fd);
}

Status SetCompressed(const std::string& path, bool on) {
    // O_NONBLOCK: a FIFO under the name must not block the caller; the ioctl then fails.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Status::Error(errno);
    int error = 0;
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        error = errno;
    } else if (static_cast<bool>(flags & FS_COMPR_FL) != on) {
        flags = on ? (flags | FS_COMPR_FL) : (flags & ~FS_COMPR_FL);
        if (ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) error = errno;
    }
    close(fd);
    return error ? Status::Error(error) : Status::Ok();
}

bool UserAttributesSupported(const std::string& path) {
    return !(getxattr(path.c_str(), kFlagsName, nullptr, 0) < 0 && IsUnsupported(errno));
}

}  // namespace hx::platform
