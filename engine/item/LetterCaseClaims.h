#pragma once

#include <string>

#include "engine/item/ItemContext.h"

// Copies onto a destination that does not tell letter case apart (a FAT or exFAT disk, most
// shares). There "Readme.txt" and "README.txt", or the files of folders "Dir/" and "DIR/", are
// one name: the second copy would replace the first, and one file's bytes would be nowhere.
namespace hx::engine {

// Whether `dest`, the copy of `source`, may be written now. False, with an error line naming
// the source, when the item's destination root does not tell letter case apart (see
// IgnoresLetterCaseAt) and a copy made in this run from another name has the name `dest` comes
// to there. The walk has already set aside such names within one source folder (CaseTwins.h),
// the same way every run; this catches the rest. Where the root tells case apart, nothing more
// is looked at.
bool ClaimCopyName(ItemContext& item, const std::string& source, const std::string& dest);

}  // namespace hx::engine
