#pragma once

#include <string>

#include "engine/Engine.h"

// The result-pane lines of a restore (a restore writes no log-file lines). Paths are escaped
// for display and shortened by the host.
namespace hx::engine {

// "S --> T", a counted line; one more in UpdatedFileCount.
void WriteRestoredLine(Engine& engine, const std::string& source, const std::string& target);

// "Error:<code> S --> T --- <system text>", counted, and one more in ErrorCount.
void WriteRestoreError(Engine& engine, int code, const std::string& source,
                       const std::string& target);

// "Error:<code> P --- <system text>" for a backup folder that could not be read.
void WriteRestoreError(Engine& engine, int code, const std::string& path);

}  // namespace hx::engine
