#pragma once

#include <string>
#include <vector>

#include "engine/item/ItemContext.h"
#include "engine/item/SyncGuards.h"

namespace hx::engine {

// Deletes (asking first with `askBeforeDelete`, until Yes to all) or, with `moveOrphans`,
// moves into the move folder every orphaned destination file of `orphans`; with
// `removeOrphanFolders` the orphaned folders are gathered in `emptyFolders`, in list order. A
// read-only file is deleted only with `deleteIgnoringAttributes`,
// which gives it the archive attribute alone once the deletion is decided. A symlink is
// deleted as a link, never moved (a move would copy what it points to). False when the item
// must end here: cancel, Abort (which also ends the deletions of the rest of the run), or a
// move folder that cannot be used.
bool DeleteOrphans(ItemContext& item, const std::vector<std::string>& orphans,
                   const SyncGuard& guard, std::vector<std::string>& emptyFolders);

// Whether the sync must pass over `entry` because it is, lies beneath or holds a protected path
// (SyncGuard::ProtectedBy). A source met so is named in an error line, once in the run.
bool PassOverProtected(ItemContext& item, const SyncGuard& guard, const std::string& entry);

}  // namespace hx::engine
