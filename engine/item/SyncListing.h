#pragma once

#include <string>
#include <vector>

#include "engine/item/ItemContext.h"
#include "engine/item/SyncGuards.h"

namespace hx::engine {

// The destination paths an item's sync may act on (`sync`; empty without it). With `keepTree`
// the item's own subtree of the root is listed; without it the whole root, once per run, by
// the first item. Sets SourceDrivePrefix and `item.keepTree`. Entries the guard forbids
// (generation files, the generation and move folders, anything outside the root) are left
// out from the start. The guard learns of every listed folder that is a protected folder reached
// by another path.
std::vector<std::string> ListSyncTargets(ItemContext& item, SyncGuard& guard);

// "" for a local source, "/" for a network path ("//host/..."): what comes before the
// destination-relative part of a source path in the keep-source-tree layout.
std::string SourceRootPrefix(const std::string& sourcePath);

}  // namespace hx::engine
