#pragma once

#include <string>

#include "platform/Result.h"

namespace hx::common {

// Makes sure `folder` exists; the folder itself is created for this user alone (0700), the
// folders above it as the umask says.
Status MakePrivateFolder(const std::string& folder);

}  // namespace hx::common
