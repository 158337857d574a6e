#pragma once

#include <string_view>

// Lines for standard error, where an unattended run is seen. Standard error may be a pipe
// whose reader has gone or a full disk: a line that cannot be written is lost, and the first
// such failure is kept for the run to report where it still can.
namespace hx::platform {

// Writes `line` and a line end to standard error.
void WriteStandardError(std::string_view line);

// The errno of the first write that failed since the last call; 0 when none did. A standard
// error that is closed fails no write: nobody asked for its lines.
int TakeStandardErrorFailure();

}  // namespace hx::platform
