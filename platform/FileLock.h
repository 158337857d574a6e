#pragma once

#include <string>

// An exclusive lock that processes of one user take on a side file to take turns at a shared
// file; the kernel releases it when the process ends, also after a crash.
namespace hx::platform {

class ExclusiveFileLock {
public:
    // Waits until the lock on `path` (created 0600 when missing, never through a symlink) is
    // this process's; error() tells when it could not be taken.
    explicit ExclusiveFileLock(const std::string& path);
    ~ExclusiveFileLock();  // releases the lock
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    // 0 while the lock is held, else the errno of the failure.
    int error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace hx::platform
