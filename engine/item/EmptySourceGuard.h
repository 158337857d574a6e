#pragma once

#include <string>
#include <vector>

#include "engine/item/ItemContext.h"
#include "engine/update/SyncList.h"

namespace hx::engine {

// Takes out of `orphans` everything below the copies' folder of each source folder that held
// nothing to back up while files of its copies are among the orphans, and writes one refusal
// line for each such folder. Such a folder is far more often the mount point of a disk that is
// not mounted (or an empty file system mounted over it) than a folder the user emptied, and
// every copy below it would look orphaned. A folder the user removed is not met by the walk,
// so its copies stay orphans.
void KeepCopiesOfEmptySources(ItemContext& item, const std::vector<SyncList::EmptySource>& empty,
                              std::vector<std::string>& orphans);

}  // namespace hx::engine
