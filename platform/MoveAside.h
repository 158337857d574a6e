#pragma once

#include <string>

#include "platform/Result.h"

namespace hx::platform {

// Renames `path` as it is (a file, a folder or a link) to the first of `name`, `name`-2,
// `name`-3, ... `name`-1000 that is free, and gives the name it got. Nothing that is there is
// ever replaced, also when another process takes a name at the same moment. ENOENT when
// nothing is at `path`, EEXIST when every name is taken.
Result<std::string> MoveAside(const std::string& path, const std::string& name);

}  // namespace hx::platform
