#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/update/UpdateList.h"

namespace hx::engine {

// Lists everything below the backup-side path `backup` (a folder ending in "/", or a file)
// as pairs with the restore side `restoreFolder` ("/"-terminated): each file under its own
// name, each folder as a pair followed by its content. A file whose restore target does not
// exist yet advances the progress at once. A backup folder that cannot be read gets an error
// line (pane only) and the listing goes on with the rest.
void CollectRestoreList(Engine& engine, UpdateList& list, const std::string& backup,
                        const std::string& restoreFolder);

}  // namespace hx::engine
