#pragma once

#include <string>

#include "engine/Engine.h"

namespace hx::engine {

// Copies everything below the backup folder `backup` ("/"-terminated) into `restoreFolder`
// (given without a trailing "/"), keeping the folder structure: plain copies, no filters, no
// decryption, no log-file lines. A restore folder that does not exist yet is made first, with
// the folders above it (when it cannot be, its error line is all the restore does). Folders
// are created ahead of their content, so empty backup folders are not recreated. An existing
// read-only, hidden or system target is replaced (it gets the archive attribute alone first) and
// ends with the backed-up attributes. Every copy and every failure gets a pane line; nothing is
// deleted. False for an empty restore folder.
bool RestoreFolder(Engine& engine, const std::string& backup, const std::string& restoreFolder);

}  // namespace hx::engine
