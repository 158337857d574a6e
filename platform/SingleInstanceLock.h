#pragma once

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

// Tries once, without waiting. An error (errno) means the lock could not be tried at all,
// e.g. the lock folder is unusable; the caller decides whether to run without it.
Result<InstanceLockAttempt> TryAcquireInstanceLock(std::string_view name);

// The folder of the lock files: $XDG_RUNTIME_DIR when it names a folder, else a folder
// "hx2000-<uid>" of mode 0700 in the temporary folder, created when missing; a folder there
// that is a symlink, another user's or open to others is refused (EACCES), since another
// local user could otherwise hold or redirect our lock.
Result<std::string> InstanceLockFolder();

}  // namespace hx::platform
