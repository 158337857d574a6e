#pragma once

#include <optional>

// The limits the system sets on a process (ulimit), met as errors rather than deaths.
namespace hx::platform {

// Called first in a program's main, before any thread. A write to a pipe whose reader has
// gone fails with EPIPE and a write beyond the file-size limit with EFBIG, instead of ending
// the program (SIGPIPE and SIGXFSZ are ignored). Under an address-space limit a thread reserves
// less of it (a smaller default stack, the allocator's per-thread arenas capped), so the
// workers that can be had are not spent on reservations none of them uses.
void MeetLimitsAsErrors();

// For a child between fork and exec (async-signal-safe): the default actions of the signals
// MeetLimitsAsErrors ignores, which an exec would otherwise carry over.
void RestoreLimitSignals();

// How many more descriptors this process may open now: the soft limit less those open. Nothing
// when there is no limit worth counting against, or the open ones cannot be counted.
std::optional<unsigned> FreeDescriptors();

}  // namespace hx::platform
