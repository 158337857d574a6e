#pragma once

#include <string>
#include <vector>

#include "platform/FileInfo.h"
#include "platform/OpenFolder.h"

namespace hx::engine {

// Looks for the copies `names` in `folder`, on up to `threads` threads when there are many:
// an unchanged run looks at as many copies as there are files, and each look is a wait on
// the file system that several threads can share. The results are in the order of `names`;
// an empty name is not looked for (ENOENT).
std::vector<Result<platform::FileInfo>> LookUpCopies(const platform::OpenFolder& folder,
                                                     const std::vector<std::string>& names,
                                                     unsigned threads);

}  // namespace hx::engine
