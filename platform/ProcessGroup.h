#pragma once

#include <cstdint>
#include <string>

// A child program run in a process group of its own, so that it and everything it starts can
// be asked to stop together.
namespace hx::platform {

// For a child between fork and exec (only async-signal-safe calls): makes it the leader of a
// new session and process group; gives SIGINT and SIGTERM (and the signals of
// RestoreLimitSignals) their default actions and clears
// the signal mask, which an exec would carry over (an ignored SIGINT would make the child deaf
// to an interrupt); marks every descriptor above 2 close-on-exec, so none of ours stays open
// in the program while the descriptors the exec itself still needs stay usable until then.
void PrepareGroupLeaderChild();

enum class GroupSignal {
    Interrupt,  // SIGINT: as Ctrl+C would ask
    Kill,       // SIGKILL: no way to refuse
};

// Sends `signal` to every process of the group `group` leads (a process id above 0).
void SignalProcessGroup(std::int64_t group, GroupSignal signal);

// A signal's short name ("SIGINT"); empty for a number that names none.
std::string SignalName(int signal);

}  // namespace hx::platform
