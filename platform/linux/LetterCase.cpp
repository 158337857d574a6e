#include "platform/LetterCase.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace hx::platform {

namespace {

// ".hx2000-xxxxxx.tmp" with six random lower-case letters or digits.
std::string LowerTemporaryName() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".hx2000-xxxxxx.tmp";
    unsigned char random[6] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        const auto seed = static_cast<unsigned>(getpid()) ^ static_cast<unsigned>(clock());
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(seed >> (4 * i));
    }
    for (std::size_t i = 0; i < sizeof random; ++i)
        name[8 + i] = kChars[random[i] % (sizeof kChars - 1)];
    return name;
}

std::string Upper(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

}  // namespace

Result<bool> IgnoresLetterCase(const std::string& folder) {
    const int dir = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Result<bool>::Error(errno);
    std::string name;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = LowerTemporaryName();
        fd = openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int error = errno;
        close(dir);
        return Result<bool>::Error(error);
    }
    close(fd);
    // Found under the upper-case name: not compared by inode, which a FUSE disk may give anew
    // for each name a file is looked up by, nor looked for again once removed, as the name
    // looked up may stay cached. A file of ours of that name on a disk that tells case apart
    // is not to be expected.
    struct stat st;
    const bool found = fstatat(dir, Upper(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    unlinkat(dir, name.c_str(), 0);
    close(dir);
    return found;
}

}  // namespace hx::platform
