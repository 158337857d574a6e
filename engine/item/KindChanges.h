#pragma once

#include <string>
#include <vector>

#include "engine/item/ItemContext.h"
#include "engine/item/SyncGuards.h"
#include "engine/update/SyncList.h"
#include "engine/update/UpdateList.h"

namespace hx::engine {

// The entries of `remaining` (the sync list's orphans, in list order, folders "/"-terminated)
// that stand where the update list `list` puts a copy of the other kind: a folder at the name
// of a file to copy, with everything below it, and a file (not a symlink, which the copy
// replaces itself) at the name of a folder to make. In the order of `remaining`.
std::vector<std::string> KindChangedCopies(const UpdateList& list,
                                           const std::vector<std::string>& remaining);

// Makes way for the copies whose kind changed since the last run before anything is copied:
// what stands at their names is deleted or moved as any orphan is (same questions, guards
// and lines), and its emptied folders are removed whether or not orphaned folders are, as
// the copy needs their names. What was dealt with leaves `sync`. Nothing is done after an
// incomplete walk (`complete` false), nor once the run's deletions were aborted. False when
// the deletions must end here (cancel, Abort, a move folder that cannot be used).
bool MakeWayForKindChanges(ItemContext& item, const UpdateList& list, SyncList& sync,
                           const SyncGuard& guard, bool complete);

}  // namespace hx::engine
