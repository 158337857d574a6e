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

// Tries once, without waiting, in InstanceLockFolder(). An error (errno) means the lock could
// not be taken safely: no folder fit for it (EACCES), or the lock file could not be had. Only
// another instance holding the lock is no error.
Result<InstanceLockAttempt> TryAcquireInstanceLock(std::string_view name);

// The root of the private folder that stands in for an unfit runtime folder: fixed, so every
// start of the user finds the same lock whatever its TMPDIR says.
inline constexpr const char* kSharedTempRoot = "/tmp";

// The folder of the lock files: $XDG_RUNTIME_DIR when it is an absolute path to a folder fit
// for them (LockFolderRefusal); else "hx2000-<uid>" in the shared temporary folder, made with
// mode 0700 when missing and used only when it is no symlink and fit too. Another local user
// could otherwise hold, replace or redirect our lock; a relative value would place it beneath
// whatever folder the program was started in.
Result<std::string> InstanceLockFolder();

// The same choice for the runtime folder value `runtime` (null: unset) and the temporary root
// `tempRoot`.
Result<std::string> InstanceLockFolder(const char* runtime, const std::string& tempRoot);

// The folder InstanceLockFolder() picks, or the private one it fell back to, for messages.
// Nothing is made.
std::string InstanceLockFolderPath();

// Why a folder of `mode` (st_mode) owned by `owner` cannot hold the lock files of the user
// `user`: ENOTDIR when it is no folder, EACCES when it is another's or writable by group or
// others; 0 when it can.
int LockFolderRefusal(std::uint32_t mode, std::uint32_t owner, std::uint32_t user);

}  // namespace hx::platform
