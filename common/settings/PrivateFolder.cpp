#include "common/settings/PrivateFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace hx::common {

Status MakePrivateFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ec);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return Status::Error(errno);
    return Status::Ok();
}

}  // namespace hx::common
