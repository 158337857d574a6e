#pragma once

#include <string>

#include "platform/FileInfo.h"

namespace hx::platform {

// A folder held open so that names in it are looked at without walking its whole path again:
// a walk of 100,000 files looks for as many copies. A folder that is missing answers ENOENT
// for every name without asking the system.
class OpenFolder {
public:
    // `path` ends in "/".
    explicit OpenFolder(std::string path);
    // `path` reached from `root` as BeneathFolder::Open reaches it: where a symlink stands at
    // one of the levels below the root, there is no folder of the tree, and every name answers
    // ENOENT. An empty `root` opens `path` as named.
    OpenFolder(const std::string& root, std::string path);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    const std::string& path() const { return path_; }
    // What StatPath(path() + name) gives.
    Result<FileInfo> Stat(const std::string& name) const;

private:
    void OpenAsNamed();

    std::string path_;
    int fd_ = -1;
    int openError_ = 0;
    bool beneath_ = false;  // the path is never looked up again as named
};

}  // namespace hx::platform
