#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/DirectoryWalk.h"

namespace hx::engine {

// Appends every file below `folder` ("/"-terminated) as folder + name, and every subfolder as
// folder + name + "/" followed by its own entries. Stops early when the run is cancelled.
// Returns false when some folder could not be read, so callers that delete on the strength
// of a listing know it is incomplete.
bool ListTree(Engine& engine, std::vector<std::string>& list, const std::string& folder);

// Called with each folder read ("/"-terminated, `folder` itself first) and what it was found to
// be, whatever path led to it.
using FolderMet = std::function<void(const std::string& folder, const platform::FolderIdentity&)>;

// The same, telling `met` of every folder read.
bool ListTree(Engine& engine, std::vector<std::string>& list, const std::string& folder,
              const FolderMet& met);

// Number of files below `folder`; on cancel, the files counted so far.
int CountItemFiles(Engine& engine, const std::string& folder);

}  // namespace hx::engine
