#pragma once

#include <string>

#include "engine/copy/CopyRoots.h"

namespace hx::engine {

// The root below which a write to `target` must stay: the destination root or the generation
// folder of `roots` (the longer when both hold it), by their text; "" for a target outside
// both, such as the move folder, which the user names outside the tree, and for the roots
// themselves.
std::string WriteRootFor(const CopyRoots& roots, const std::string& target);

// Whether the folder `folder` is reached from its write root without a symlink on the way
// (true for a folder outside every root). Folder metadata is only written where this holds.
bool IsReachedBeneath(const CopyRoots& roots, const std::string& folder);

}  // namespace hx::engine
