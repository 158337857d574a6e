#include "platform/DirectoryWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/Paths.h"
#include "platform/linux/StatInfo.h"

namespace hx::platform {

namespace {

unsigned char FoldAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

}  // namespace

bool NameLess(const std::string& a, const std::string& b) {
    // ASCII letters fold to lower case (so "_" sorts before letters, as with strcasecmp); other
    // bytes, UTF-8 included, compare as unsigned values. Equal folded names fall back to the
    // plain byte order, which makes the order total.
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = FoldAscii(static_cast<unsigned char>(a[i]));
        const unsigned char y = FoldAscii(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

namespace {

// Reads a folder once: `classify` turns one entry into what the listing keeps, or nothing for
// an entry left out; the result comes sorted by NameLess.
// The folder opened for reading its entries, or an errno.
Result<DIR*> OpenEntries(const std::string& folder) {
    if (!IsPassablePath(folder)) return Result<DIR*>::Error(EINVAL);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Result<DIR*>::Error(errno);
    DIR* dir = fdopendir(fd);
    if (!dir) {
        const int error = errno;
        close(fd);
        return Result<DIR*>::Error(error);
    }
    return dir;
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

template <class Entry, class Classify>
Result<std::vector<Entry>> ReadFolder(const std::string& folder, Classify classify,
                                      FolderIdentity* self = nullptr) {
    auto opened = OpenEntries(folder);
    if (!opened) return Result<std::vector<Entry>>::Error(opened.error());
    DIR* dir = *opened;
    const int fd = dirfd(dir);
    std::vector<Entry> entries;
    // A folder's own size tells roughly how many entries it holds; growing a vector of
    // 100,000 entries step by step costs more than the listing itself.
    struct stat folderInfo;
    if (fstat(fd, &folderInfo) == 0) {
        if (self) *self = {folderInfo.st_dev, folderInfo.st_ino};
        entries.reserve(std::min<std::size_t>(static_cast<std::size_t>(folderInfo.st_size) / 32,
                                              std::size_t(1) << 20));
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            error = errno;
            break;
        }
        if (IsDotOrDotDot(entry->d_name)) continue;
        // Anything but "gone since readdir saw it" makes the listing incomplete, and callers
        // (sync deletion above all) must know that rather than act on a partial list.
        error = classify(fd, *entry, entries);
        if (error) break;
    }
    closedir(dir);  // closes fd too
    if (error) return Result<std::vector<Entry>>::Error(error);
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return NameLess(a.name, b.name); });
    return entries;
}

Result<std::vector<DirEntry>> ListEntries(const std::string& folder, bool withFolderLinks) {
    return ReadFolder<DirEntry>(
        folder, [withFolderLinks](int fd, const dirent& entry, std::vector<DirEntry>& out) {
            // Entries are only looked at, never opened, so FIFOs and devices cannot block.
            auto info = linux_impl::ClassifyAt(fd, entry.d_name);
            if (!info.ok()) return info.error() == ENOENT ? 0 : info.error();
            if (info->kind == FileKind::Other && info->isSymlink && withFolderLinks) {
                struct stat target;
                if (fstatat(fd, entry.d_name, &target, 0) == 0 && S_ISDIR(target.st_mode))
                    info->kind = FileKind::FolderLink;
            }
            if (info->kind != FileKind::Other) out.push_back(DirEntry{entry.d_name, *info});
            return 0;
        });
}

}  // namespace

Result<std::vector<DirEntry>> ListDirectory(const std::string& folder) {
    return ListEntries(folder, false);
}

Result<std::vector<DirEntry>> ListDirectoryWithFolderLinks(const std::string& folder) {
    return ListEntries(folder, true);
}

Result<bool> IsEmptyFolder(const std::string& folder) {
    auto opened = OpenEntries(folder);
    if (!opened) return Result<bool>::Error(opened.error());
    int error = 0;
    bool empty = true;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(*opened);
        if (!entry) {
            error = errno;
            break;
        }
        if (IsDotOrDotDot(entry->d_name)) continue;
        empty = false;
        break;
    }
    closedir(*opened);
    if (error) return Result<bool>::Error(error);
    return empty;
}

namespace {

int ClassifyKind(int fd, const dirent& entry, std::vector<NamedKind>& out) {
    FileKind kind = FileKind::Other;
    if (entry.d_type == DT_REG) {
        kind = FileKind::Regular;
    } else if (entry.d_type == DT_DIR) {
        kind = FileKind::Directory;
    } else if (entry.d_type == DT_LNK || entry.d_type == DT_UNKNOWN) {
        // Links and file systems that do not tell the type need the full look.
        auto info = linux_impl::ClassifyAt(fd, entry.d_name);
        if (!info.ok()) return info.error() == ENOENT ? 0 : info.error();
        kind = info->kind;
    }
    if (kind != FileKind::Other) out.push_back(NamedKind{entry.d_name, kind});
    return 0;
}

}  // namespace

Result<std::vector<NamedKind>> ListDirectoryKinds(const std::string& folder) {
    return ReadFolder<NamedKind>(folder, ClassifyKind);
}

Result<std::vector<NamedKind>> ListDirectoryKinds(const std::string& folder, FolderIdentity& self) {
    return ReadFolder<NamedKind>(folder, ClassifyKind, &self);
}

}  // namespace hx::platform
