/*
 * Creates a folder with mode 0700 after making its parents with the default mode.
 */
#include "common/settings/PrivateFolder.h"

#include <cerrno>
#include <filesystem>

#include "platform/FileEntries.h"

namespace hx::common {

Status MakePrivateFolder(const std::string& folder) {
    std::error_code ec;
    // An error making the parents is ignored here; it shows up as the failure of MakeFolder below.
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ec);
    // EEXIST counts as success, so a folder that already exists keeps the mode it has.
    if (Status made = platform::MakeFolder(folder, 0700); !made && made.error() != EEXIST)
        return made;
    return Status::Ok();
}

}  // namespace hx::common
