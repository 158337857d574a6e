#include "platform/DirectoryWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/linux/StatInfo.h"

namespace hx::platform {

namespace {

unsigned char FoldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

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

Result<std::vector<DirEntry>> ListDirectory(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Result<std::vector<DirEntry>>::Error(errno);
    DIR* dir = fdopendir(fd);
    if (!dir) {
        const int error = errno;
        close(fd);
        return Result<std::vector<DirEntry>>::Error(error);
    }
    std::vector<DirEntry> entries;
    // A folder's own size tells roughly how many entries it holds; growing a vector of
    // 100,000 entries step by step costs more than the listing itself.
    struct stat folderInfo;
    if (fstat(fd, &folderInfo) == 0) {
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
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        // Entries are only looked at, never opened, so FIFOs and devices cannot block.
        auto info = linux_impl::ClassifyAt(fd, name);
        if (!info.ok()) {
            if (info.error() == ENOENT) continue;  // removed since readdir saw it
            // Anything else makes the listing incomplete, and callers (sync deletion above
            // all) must know that rather than act on a partial list.
            error = info.error();
            break;
        }
        if (info->kind == FileKind::Other) continue;
        entries.push_back(DirEntry{name, *info});
    }
    closedir(dir);  // closes fd too
    if (error) return Result<std::vector<DirEntry>>::Error(error);
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return NameLess(a.name, b.name); });
    return entries;
}

}  // namespace hx::platform
