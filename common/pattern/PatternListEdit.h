#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/pattern/PatternListFile.h"

// Editing a pattern list as the options dialog does, before the list is written on OK.
namespace hx::common {

// Puts each chosen path as a new enabled entry at the top, in the order given, so several paths
// chosen at once stand in reverse order. Stops at the first path with which a listed path
// begins, compared without regard to (ASCII) letter case, and gives that path: the paths before
// it stay added, the ones after it are not added.
std::optional<std::string> AddPatternListEntries(PatternList& list,
                                                 const std::vector<std::string>& chosen);

// Moves the entry one place up or down and gives its new index; the first entry does not move
// up, the last not down, and an index outside the list changes nothing.
int MovePatternListEntryUp(PatternList& list, int index);
int MovePatternListEntryDown(PatternList& list, int index);

}  // namespace hx::common
