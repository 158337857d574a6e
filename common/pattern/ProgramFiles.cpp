#include "common/pattern/ProgramFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/pattern/PatternListFile.h"

namespace hx::common {

Status CreateFileIfMissing(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? Status::Ok() : Status::Error(errno);
    close(fd);
    return Status::Ok();
}

Status EnsureStartupPatternFiles(const std::string& programFolder) {
    Status list = CreateFileIfMissing(
        programFolder + std::string(PatternListFileName(PatternListKind::Succession)));
    Status pattern = CreateFileIfMissing(programFolder + std::string(kDefaultPatternFileName));
    return list.ok() ? pattern : list;
}

}  // namespace hx::common
