#pragma once

#include <string>
#include <vector>

#include "engine/item/ItemContext.h"
#include "engine/item/SyncGuards.h"

namespace hx::engine {

// Removes, deepest first (from the last entry to the first), each destination folder of
// `folders` whose source folder no longer exists (or is now a file) and that is empty by now. Only
// removals are reported; a folder that still holds something stays without a line. A cancel ends
// the removals.
void RemoveEmptyFolders(ItemContext& item, const std::vector<std::string>& folders,
                        const SyncGuard& guard);

// The source folder a destination folder below the root was made from: in the
// keep-source-tree layout the folder's path below the root is the source's own path (behind
// the network prefix); in the flat layout it lies below the item's source folder.
std::string SourceFolderOf(const ItemContext& item, const std::string& destFolder);

}  // namespace hx::engine
