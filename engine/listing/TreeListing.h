#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace hx::engine {

// Appends every file below `folder` ("/"-terminated) as folder + name, and every subfolder as
// folder + name + "/" followed by its own entries. Stops early when the run is cancelled.
// Returns false when some folder could not be read, so callers that delete on the strength
// of a listing know it is incomplete.
bool ListTree(Engine& engine, std::vector<std::string>& list, const std::string& folder);

// Number of files below `folder`; on cancel, the files counted so far.
int CountItemFiles(Engine& engine, const std::string& folder);

}  // namespace hx::engine
