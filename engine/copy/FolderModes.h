#pragma once

#include <string>

#include "engine/copy/CopyRoots.h"
#include "engine/update/UpdateList.h"

// The permission bits of copied folders. A folder made beneath a write root is private (0700,
// see CreateDestFolder) and gets the bits of the folder it mirrors only once its content is
// written, so the copy of a private folder is never open to others, not even while it fills.
// The owner keeps read, write and search on every copy: later runs must still write and
// remove there, as a folder's read-only is never applied. The roots themselves, and what lies
// above them, are the user's and keep their mode.
namespace hx::engine {

// Gives the folder `dest` the bits of the folder `source` when `dest` lies beneath its write
// root among `roots`, reached without following a symlink. Failures are ignored, as for every
// folder metadata step.
void GiveFolderMode(const CopyRoots& roots, const std::string& source, const std::string& dest);

// Gives `dest` and every level above it that still lies beneath its write root the bits of
// `source` and of the level above it in turn.
void GiveFolderModesUp(const CopyRoots& roots, const std::string& source, const std::string& dest);

// Every folder pair of `list`, the deepest first, then the list's top folder and the levels
// above it.
void GiveFolderModes(const CopyRoots& roots, const UpdateList& list);

}  // namespace hx::engine
