#pragma once

#include <string>

#include "platform/Result.h"

namespace hx::engine {

// Deletes one destination file the way the system of the backup format does: a read-only
// file is refused with EACCES (root included) unless `ignoreAttributes` first gives it the
// archive attribute alone. A symlink is removed itself, never followed: neither what it
// points to nor that file's attributes are touched.
Status DeleteDestinationFile(const std::string& path, bool ignoreAttributes);

// Whether `path` itself is a symlink.
bool IsSymlink(const std::string& path);

}  // namespace hx::engine
