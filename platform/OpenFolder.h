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
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    const std::string& path() const { return path_; }
    // What StatPath(path() + name) gives.
    Result<FileInfo> Stat(const std::string& name) const;

private:
    std::string path_;
    int fd_ = -1;
    int openError_ = 0;
};

}  // namespace hx::platform
