#pragma once

#include <string>

#include "platform/Result.h"

namespace hx::platform {

// Whether the folder `folder` tells names apart without regard to letter case (a FAT or exFAT
// disk, most shares): a name made in lower case is found again in upper case. Learnt by
// making a temporary file of ours there (".hx2000-XXXXXX.tmp", which a run's sweep would take
// should it be left) and removing it again; the folder must be writable.
Result<bool> IgnoresLetterCase(const std::string& folder);

}  // namespace hx::platform
