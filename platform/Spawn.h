#pragma once

#include <optional>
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

// As `SpawnDetached`, and a watcher of its own (holding nothing of ours either) tells how the
// program ended: the result is a close-on-exec descriptor that becomes readable when it has,
// for `TakeProgramEnd`.
Result<int> SpawnWatched(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder = {});

// How a program ended: its exit code, or the signal that ended it.
struct ProgramEnd {
    bool signalled = false;
    int code = 0;  // the exit code, or the signal's number
    bool ok() const { return !signalled && code == 0; }
};

// The end that `SpawnWatched`'s descriptor tells, once it is readable; closes the descriptor.
// None when the watcher went away without telling.
std::optional<ProgramEnd> TakeProgramEnd(int endFd);
// Closes `SpawnWatched`'s descriptor unread: nobody wants the end any more.
void DropProgramEnd(int endFd);

}  // namespace hx::platform
