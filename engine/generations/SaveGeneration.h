#pragma once

#include <string>

#include "engine/Engine.h"

namespace hx::engine {

// Keeps a copy of the destination file `dest` (named `name`, in `destFolder` ending in "/")
// before it is replaced: in the first free slot of 1 to `count`; when every slot is taken,
// nothing (RButton12) or over the slot holding the oldest version (RButton13). The copy goes
// through CopyFileBuffered with GenerationSaving set, so it keeps the times of the version it
// holds and the slot ages stay meaningful. A version that a slot already holds (same
// modification time and size) is not saved again, so a file that stays "changed" run after
// run without being replaced cannot push the older versions out. Failures of the copy only
// leave LastErrorCode set.
void SaveGeneration(Engine& engine, const std::string& dest, const std::string& destFolder,
                    const std::string& name, int count, const std::string& generationFolder);

// One step of the overwrite-oldest rule for slot `slot` of the generation place `place`:
// false when the slot is taken (try the next one); otherwise the outcome of the copy into it.
// Past the last slot the oldest slot (by packed file age, the lower number on a tie; slot 1
// when the count is 1) is overwritten, and the search is over whatever the copy's outcome.
bool RotateGeneration(Engine& engine, const std::string& dest, const std::string& place,
                      const std::string& name, int count, int slot);

}  // namespace hx::engine
