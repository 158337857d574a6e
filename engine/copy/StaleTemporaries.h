#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/copy/CopyRoots.h"

// The temporary files a killed run left behind are removed from each folder an item, a
// generation save or a restore writes into, before the first copy there: only our own names,
// and only files older than the item or restore, so what another process writes now stays.
namespace hx::engine {

// At the start of an item or a restore: every folder may be swept once again.
void StartSweeps(Engine& engine);

// Sweeps `folder` (reached beneath its write root among `roots`) unless that was done since
// StartSweeps. Only while no copy of ours is writing into it.
void SweepFolderOnce(Engine& engine, const CopyRoots& roots, const std::string& folder);

// `folder` is made now and holds nothing stale: it is not swept later in this item or
// restore, when copies may be writing into it.
void NoteNewFolder(Engine& engine, const std::string& folder);

}  // namespace hx::engine
