#include "engine/item/DestinationDelete.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Attributes.h"

namespace hx::engine {

namespace {

Status Unlink(const std::string& path) {
    return unlink(path.c_str()) == 0 ? Status::Ok() : Status::Error(errno);
}

}  // namespace

bool IsSymlink(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

Status DeleteDestinationFile(const std::string& path, bool ignoreAttributes) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return Status::Error(errno);
    if (S_ISLNK(st.st_mode)) return Unlink(path);
    if (S_ISDIR(st.st_mode)) return Status::Error(EISDIR);
    if (ignoreAttributes) {
        (void)platform::GiveArchiveOnly(path);
        if (lstat(path.c_str(), &st) != 0) return Status::Error(errno);
    }
    // Read-only is the missing owner write bit; the system this emulates never deletes such
    // a file, whoever asks.
    if (!(st.st_mode & S_IWUSR)) return Status::Error(EACCES);
    return Unlink(path);
}

}  // namespace hx::engine
