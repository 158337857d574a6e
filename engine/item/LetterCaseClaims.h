#pragma once

#include <string>

#include "engine/item/ItemContext.h"

// Copies onto a destination that does not tell letter case apart (a FAT or exFAT disk, most
// shares). There "Readme.txt" and "README.txt", or the files of folders "Dir/" and "DIR/", are
// one name: the second copy would replace the first, and one file's bytes would be nowhere.
namespace hx::engine {

// Whether `dest`, the copy of `source`, may be written now. False, with an error line naming
// the source, when the item's destination root does not tell letter case apart and a copy
// made in this run from another name has the name `dest` comes to there. Whether the root
// tells case apart is learnt once a run, at its first copy; where it does, nothing more is
// looked at.
bool ClaimCopyName(ItemContext& item, const std::string& source, const std::string& dest);

}  // namespace hx::engine
