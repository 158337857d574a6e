/*
 * Holds the FileSystem defaults that act on the real disk. MakeFolder makes one folder, either by
 * its plain path or, given a root, inside a parent reached beneath that root. IgnoresLetterCase
 * passes straight to platform::IgnoresLetterCase.
 */
#include "platform/FileSystem.h"

#include <cerrno>

#include "platform/BeneathFolder.h"
#include "platform/FileEntries.h"
#include "platform/FileInfo.h"
#include "platform/LetterCase.h"
#include "platform/Paths.h"

namespace hx::platform {

Result<bool> FileSystem::MakeFolder(const std::string& root, const std::string& path,
                                    std::uint32_t mode) {
    const std::string folder = WithoutTrailingSep(path);
    // Without a root, EEXIST gives false when IsExistingFolder sees a folder there and ENOTDIR
    // otherwise; any other error passes through as it is.
    if (root.empty()) {
        const Status made = platform::MakeFolder(folder, mode);
        if (made) return true;
        if (made.error() != EEXIST) return Result<bool>::Error(made.error());
        if (!IsExistingFolder(folder)) return Result<bool>::Error(ENOTDIR);
        return false;
    }
    auto parent = BeneathFolder::Open(root, ParentWithSep(folder));
    if (!parent) return Result<bool>::Error(parent.error());
    // A symlink at the folder's name is no folder: the link goes, what it led to stays.
    return MakeRealFolderIn(*parent, FileNameOf(folder), mode);
}

Result<bool> FileSystem::IgnoresLetterCase(const std::string& folder) {
    return platform::IgnoresLetterCase(folder);
}

}  // namespace hx::platform
