#pragma once

#include <string>

#include "engine/item/ItemContext.h"

namespace hx::engine {

// Moves the orphaned destination file `path` into `moveFolder` (an absolute folder that
// MoveFolderRefusal accepts) under its own path: copies it there, then deletes it as a
// deletion would. The move folder keeps the latest version moved under each name. What stands
// below the move folder in the way of the other kind (a folder at the file's name, a file at
// one of its folders' names) was moved there earlier: it is renamed aside to the first free
// one of "<name>.$old", "<name>.$old-2", ..., never replaced. A move that fails leaves the
// orphan in place with an error line; a copy whose original could not be deleted gets one too.
// A cancel during the copy writes nothing.
void MoveOrphan(ItemContext& item, const std::string& path, const std::string& moveFolder);

}  // namespace hx::engine
