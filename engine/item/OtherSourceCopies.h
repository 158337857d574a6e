#pragma once

#include <string>
#include <vector>

#include "engine/item/ItemContext.h"

namespace hx::engine {

// Takes out of `orphans` what may be the copy of another source row of the run
// (Engine::protectedPaths().sources) whose copies lie in the folder the item listed: in the
// flat layout every row feeds the destination root, with the source tree kept a row feeds its
// own subtree, and so the subtree of every row that holds it. A copy is kept when that row still
// yields it (a file or folder of the same name at the same place below it, letter case
// aside), or when the row's folder there is missing, holds nothing (a disk not mounted) or cannot
// be read; each such row or folder gets one refusal line. Call after the listing (which sets
// `item.keepTree`).
void KeepCopiesOfOtherSources(ItemContext& item, std::vector<std::string>& orphans);

}  // namespace hx::engine
