#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/copy/CopyRoots.h"

namespace hx::engine {

// Whether `name`, in the destination folder of the file being saved, is the name of the copy of
// a file that its item backs up from the same source folder.
using SourceCopyTest = std::function<bool(const std::string& name)>;

// Whether slot number n may hold a version.
using SlotTest = std::function<bool(int slot)>;

// Keeps a copy of the destination file `dest` (named `name`, in `destFolder` ending in "/")
// before it is replaced: in the first free slot of 1 to `count`; when every slot is taken,
// nothing, or over the slot holding the oldest version (`generationsOverwriteOldest`). The copy
// goes through CopyFileBuffered with GenerationSaving set, so it keeps the times of the version it
// holds and the slot ages stay meaningful. A version that a slot already holds (the same
// bytes, with the same modification time and size) is not saved again, so a file that stays
// "changed" run after run without being replaced cannot push the older versions out. The bytes
// are compared with the window's events handled in between, as a copy's are.
//
// A name for which `isSourceCopy` holds (looked at only when the generations lie beside `dest`)
// is no slot: it is passed over as a taken one and never overwritten.
//
// The generation place and the copy are written beneath their roots among `roots`.
//
// Ok when the version is kept, or when the rule keeps none. Otherwise why it could not be
// kept: the generation place could not be made (ENOTDIR when something else stands there),
// every name the oldest would be overwritten under is a source file's copy (EEXIST), or the
// copy failed (its errno); ECANCELED for a cancel, during the comparison or the copy. `dest`
// must then stay as it is, or the only copy of its version would be lost. No line is written
// here.
Status SaveGeneration(Engine& engine, const CopyRoots& roots, const std::string& dest,
                      const std::string& destFolder, const std::string& name, int count,
                      const std::string& generationFolder, const SourceCopyTest& isSourceCopy = {});

// One step of the overwrite-oldest rule for slot `slot` of the generation place `place`:
// nothing when the slot is taken, is no slot by `isSlot`, or its copy failed (try the next
// one); Ok when the copy into it succeeded. Past the last slot the oldest slot by `isSlot` (by
// packed file age, the lower number on a tie; with a count of 1 slot 1 without looking at its
// age) is overwritten, and the search is over with that copy's outcome, or EEXIST when there
// is no such slot.
std::optional<Status> RotateGeneration(Engine& engine, const CopyRoots& roots,
                                       const std::string& dest, const std::string& place,
                                       const std::string& name, int count, int slot,
                                       const SlotTest& isSlot);

}  // namespace hx::engine
