#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/BeneathFolder.h"
#include "platform/Result.h"

// What a copying thread inside a CopyFolderReuse keeps open from one file to the next: the
// destination folder, the source folder and the process's descriptor folder. Reaching a
// folder by its full path again for every file was much of a small file's copy.
namespace hx::platform::linux_impl {

// A destination folder reached beneath its root, with what its new files inherit from it.
class DestFolder {
public:
    explicit DestFolder(BeneathFolder folder) : folder_(std::move(folder)) {}
    int Fd() const { return folder_.Fd(); }
    // The compression flag a file made in the folder starts with, when the file system reports
    // it through statx (ext4 and btrfs pass the folder's flag on to new files); looked at once.
    std::optional<bool> PassesOnCompression() const;

private:
    BeneathFolder folder_;
    mutable bool compressionKnown_ = false;  // a folder is used by one thread at a time
    mutable std::optional<bool> compression_;
};

// `path` reached beneath `root`; the one this thread opened last when it may be reused.
Result<std::shared_ptr<const DestFolder>> DestinationFolder(const std::string& root,
                                                            const std::string& path, bool& reused);
void ForgetDestinationFolder();

// A descriptor of the source folder `path` (taken as named, symlinks followed) held for this
// thread, or -1 outside a reuse scope or when it cannot be opened. `reused`: it was open
// already, so a failure below it may come from the folder having been replaced since.
int SourceFolderFd(const std::string& path, bool& reused);
void ForgetSourceFolder();

// This process's /proc/self/fd held open for this thread, or -1: a file without a name is
// linked through it by its number alone.
int ProcessFdFolder();

}  // namespace hx::platform::linux_impl
