#pragma once

#include <ctime>
#include <string>

#include "engine/Engine.h"

// Error lines of the update walk, in the engine's error form: "Error:" + code + " " + what
// failed + " --- " + the system's text for the code. The pane shows shortened paths, the
// error log (when logging is on) the full paths and the time; both count in ErrorCount.
namespace hx::engine {

// A folder (or item) that could not be read.
void WriteUpdateError(Engine& engine, int code, const std::string& path);

// A file that was not listed for copying to `dest`.
void WriteUpdateError(Engine& engine, int code, const std::string& source, const std::string& dest);

}  // namespace hx::engine
