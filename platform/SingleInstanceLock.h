#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Result.h"

// A per-user lock that marks the one running instance of a program ("Hozonix2000",
// "HX2000SQL"). Taking it is one atomic step, so two instances started at the same moment
// cannot both win; the kernel releases it when the process ends, also after a crash.
namespace hx::platform {

class SingleInstanceLock {
public:
    virtual ~SingleInstanceLock() = default;  // releases the lock
};

struct InstanceLockAttempt {
    // Set when this process now holds the lock; empty when another process holds it.
    std::unique_ptr<SingleInstanceLock> lock;
    bool heldElsewhere() const { return lock == nullptr; }
};

// Tries once, without waiting. An error (errno) means the lock could not be taken safely: the
// lock folder is unusable or open to others (EACCES), or the lock file could not be had. Only
// another instance holding the lock is no error.
Result<InstanceLockAttempt> TryAcquireInstanceLock(std::string_view name);

// Where the lock files go: $XDG_RUNTIME_DIR when it names a folder, else "hx2000-<uid>" in the
// temporary folder ($TMPDIR when it names a folder, else /tmp). Nothing is made or checked.
std::string InstanceLockFolderPath();

// The folder of the lock files, InstanceLockFolderPath, made with mode 0700 when it is the one
// in the temporary folder and missing. It is used only when it is a folder of this user that
// nobody else can write to (LockFolderRefusal); there a symlink is refused too. Another local
// user could otherwise hold, replace or redirect our lock.
Result<std::string> InstanceLockFolder();

// Why a folder of `mode` (st_mode) owned by `owner` cannot hold the lock files of the user
// `user`: ENOTDIR when it is no folder, EACCES when it is another's or writable by group or
// others; 0 when it can.
int LockFolderRefusal(std::uint32_t mode, std::uint32_t owner, std::uint32_t user);

}  // namespace hx::platform
