#include "sqltool/TargetPath.h"

namespace hx::sqltool {

namespace {

bool IsPosix(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

// A drive root such as "C:\" (or a shorter text) stands alone; "/" is the POSIX root.
bool IsRootFolder(std::string_view folder) {
    return IsPosix(folder) ? folder.size() == 1 : folder.size() <= 3;
}

}  // namespace

std::string JoinTarget(std::string_view folder, std::string_view file) {
    std::string target(folder);
    if (!IsRootFolder(folder)) target += IsPosix(folder) ? '/' : '\\';
    target += file;
    return target;
}

TargetParts SplitTarget(std::string_view target) {
    // A Windows path's folder part ends at its last "\" or at the colon of "C:x.bak".
    const std::size_t cut = IsPosix(target) ? target.rfind('/') : target.find_last_of("\\:");
    if (cut == std::string_view::npos) return {std::string(), std::string(target)};
    std::string folder(target.substr(0, cut + 1));
    if (!IsRootFolder(folder)) folder.pop_back();
    return {std::move(folder), std::string(target.substr(cut + 1))};
}

}  // namespace hx::sqltool
