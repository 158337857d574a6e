#include "common/paths/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/settings/PrivateFolder.h"

namespace hx::common {

namespace {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

}  // namespace

std::string ProgramFolder() {
    std::string base;
    // The XDG rules ignore a relative value: it would depend on the current folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
        base = data;
    } else {
        base = HomeFolder();
        if (base.empty() || base.back() != '/') base += '/';
        base += ".local/share";
    }
    if (base.back() != '/') base += '/';
    return base + "hx2000/";
}

Status MakeProgramFolder() {
    std::string folder = ProgramFolder();
    folder.pop_back();
    if (Status made = MakePrivateFolder(folder); !made) return made;
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return Status::Error(errno);
    if (!S_ISDIR(st.st_mode)) return Status::Error(ENOTDIR);
    return Status::Ok();
}

}  // namespace hx::common
