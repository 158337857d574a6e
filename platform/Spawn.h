#pragma once

#include <string>
#include <vector>

#include "platform/Result.h"

namespace hx::platform {

// Starts `program` with `arguments` (each one argument, never read by a shell) and does not
// wait for it. A name without "/" is looked up on PATH. The new process runs in `folder`
// (empty: ours), inherits only descriptors 0 to 2, so no lock or file of ours stays open in
// it, and is no child of ours: nothing is left to reap. Gives the errno of a start that failed
// (ENOENT: no such program, EACCES: not executable), as far as the system tells it.
Status SpawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder = {});

}  // namespace hx::platform
