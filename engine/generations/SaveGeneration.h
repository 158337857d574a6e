#pragma once

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/copy/CopyRoots.h"

namespace hx::engine {

// Keeps a copy of the destination file `dest` (named `name`, in `destFolder` ending in "/")
// before it is replaced: in the first free slot of 1 to `count`; when every slot is taken,
// nothing, or over the slot holding the oldest version (`generationsOverwriteOldest`). The copy
// goes through CopyFileBuffered with GenerationSaving set, so it keeps the times of the version it
// holds and the slot ages stay meaningful. A version that a slot already holds (the same
// bytes, with the same modification time and size) is not saved again, so a file that stays
// "changed" run after run without being replaced cannot push the older versions out. The bytes
// are compared with the window's events handled in between, as a copy's are.
//
// The generation place and the copy are written beneath their roots among `roots`.
//
// Ok when the version is kept, or when the rule keeps none. Otherwise why it could not be
// kept: the generation place could not be made (ENOTDIR when something else stands there),
// or the copy failed (its errno); ECANCELED for a cancel, during the comparison or the copy.
// `dest` must then stay as it is, or the only copy of its version would be lost. No line is
// written here.
Status SaveGeneration(Engine& engine, const CopyRoots& roots, const std::string& dest,
                      const std::string& destFolder, const std::string& name, int count,
                      const std::string& generationFolder);

// One step of the overwrite-oldest rule for slot `slot` of the generation place `place`:
// nothing when the slot is taken or its copy failed (try the next one); Ok when the copy into
// it succeeded. Past the last slot the oldest slot (by packed file age, the lower number on a
// tie; slot 1 when the count is 1) is overwritten, and the search is over with that copy's
// outcome.
std::optional<Status> RotateGeneration(Engine& engine, const CopyRoots& roots,
                                       const std::string& dest, const std::string& place,
                                       const std::string& name, int count, int slot);

}  // namespace hx::engine
