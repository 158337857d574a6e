#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/Cp932.h"
#include "platform/OpenFile.h"
#include "platform/Paths.h"
#include "platform/Utf8.h"
#include "platform/WholeFile.h"

namespace hx::platform {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // CR LF ends a line, and so do a lone LF and a lone CR, as editors and transfers leave
        // them; no line of these files can hold either character.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
    }
    return lines;
}

bool EndsUnended(std::string_view text) {
    return !text.empty() && text.back() != '\r' && text.back() != '\n';
}

// A new file ".hx2000-XXXXXX.tmp" in `folder`, created with the usual 0666 less the umask, as
// any new file would be.
int CreateTempBeside(const std::string& folder, std::string& tempPath) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (getrandom(random, sizeof random, 0) != sizeof random) return -1;
        std::string name = ".hx2000-";
        for (unsigned char r : random)
            name += kLetters[r % (sizeof kLetters - 1)];
        tempPath = folder + name + ".tmp";
        const int fd =
            open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

Result<TextLines> ReadTextFile(const std::string& path) {
    auto content = ReadWholeFile(path);
    if (!content.ok()) return content.status();
    TextLines result;
    std::string_view bytes = *content;
    std::string utf8;
    if (bytes.substr(0, kBom.size()) == kBom) {
        bytes.remove_prefix(kBom.size());
        if (!IsValidUtf8(bytes)) return Result<TextLines>::Error(EILSEQ);
        result.encoding = TextEncoding::Utf8Bom;
        result.lines = SplitLines(bytes);
        result.lastLineUnended = EndsUnended(bytes);
    } else {
        auto converted = Cp932ToUtf8(bytes);
        if (!converted) return Result<TextLines>::Error(EILSEQ);
        result.encoding = TextEncoding::Cp932;
        result.lines = SplitLines(*converted);
        result.lastLineUnended = EndsUnended(*converted);
    }
    return result;
}

std::string EncodeTextLines(const std::vector<std::string>& lines, TextEncoding* chosen) {
    std::string bytes;
    bool cp932 = true;
    for (const auto& line : lines) {
        auto converted = Utf8ToCp932(line);
        if (!converted) {
            cp932 = false;
            break;
        }
        bytes += *converted;
        bytes += "\r\n";
    }
    if (!cp932) {
        // One line CP932 cannot hold makes the whole file UTF-8, so no text is changed.
        bytes.assign(kBom);
        for (const auto& line : lines) {
            bytes += line;
            bytes += "\r\n";
        }
    }
    if (chosen) *chosen = cp932 ? TextEncoding::Cp932 : TextEncoding::Utf8Bom;
    return bytes;
}

Result<TextEncoding> WriteTextFile(const std::string& path, const std::vector<std::string>& lines) {
    // Bytes that are not UTF-8 could be written in neither form such that they read back:
    // refuse, and keep the file as it is.
    for (const auto& line : lines) {
        if (!IsValidUtf8(line)) return Result<TextEncoding>::Error(EILSEQ);
    }
    // A symlink (a settings file kept in a dotfiles folder, say) stays a symlink: the file it
    // leads to is the one replaced.
    std::string target = path;
    struct stat st;
    bool exists = lstat(path.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved)) target = resolved;
        exists = stat(target.c_str(), &st) == 0;
    }
    if (exists && S_ISDIR(st.st_mode)) return Result<TextEncoding>::Error(EISDIR);
    // A read-only file is not replaced, as the system the format comes from refuses it too.
    if (exists && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) {
        return Result<TextEncoding>::Error(EACCES);
    }

    TextEncoding encoding;
    const std::string bytes = EncodeTextLines(lines, &encoding);
    const std::string folder = ParentWithSep(target);
    std::string tempPath;
    int fd = CreateTempBeside(folder, tempPath);
    if (fd < 0) return Result<TextEncoding>::Error(errno);
    int error = 0;
    if (exists && S_ISREG(st.st_mode)) {
        // The new file keeps the old one's permissions and, where allowed, its owner.
        if (fchmod(fd, st.st_mode & 07777) != 0) error = errno;
        if (error == 0 && (st.st_uid != geteuid() || st.st_gid != getegid()) &&
            fchown(fd, st.st_uid, st.st_gid) != 0) {
            // Not allowed for an ordinary user: the file is then simply the writer's.
        }
    }
    if (error == 0) error = WriteAllFd(fd, bytes).error();
    // These files are few and precious (patterns, lists, settings): they reach the disk
    // before they replace the old file.
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(tempPath.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
        unlink(tempPath.c_str());
        return Result<TextEncoding>::Error(error);
    }
    const int folderFd =
        open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);  // makes the rename durable; a failure undoes nothing already done
        close(folderFd);
    }
    return encoding;
}

}  // namespace hx::platform
