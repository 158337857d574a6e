#pragma once

#include <string>

#include "engine/Engine.h"

// The destination root as a run first found it. A disk unplugged or unmounted during a run
// leaves its mount point behind, empty, on the disk beneath (the system disk, as a rule): the
// root must not be made again there, nor anything written into it, for the rest of the run.
namespace hx::engine {

// At the start of an item and before each folder the item's copies go into: when the run has
// found `root` ("/"-terminated) before, whether it is still that folder (same device and
// inode); otherwise the root is remembered as it is found now, and a root missing now may
// still be made. A root gone or replaced gets one line, and the run copies nothing more.
bool KeepsDestinationRoot(Engine& engine, const std::string& root);

// As KeepsDestinationRoot, for a root the run has found before only: one it has not found
// is not looked at (and not remembered). For the moments a folder is about to be made or a
// failed copy is told, so a root that is gone is named once instead of every file beneath it.
bool DestinationRootHolds(Engine& engine, const std::string& root);

// Whether a destination root of the run has gone: nothing more is copied or made.
bool DestinationRootLost(Engine& engine);

// For the time of an item of a run (Engine::setProtectedPaths starts one): its root is watched
// as above, and pinned once found (see platform::PinnedRoot), so that no copy or folder goes
// into another folder that has taken the root's name meanwhile, on any thread. Outside an item
// nothing is watched: a restore may make the same path anew.
class DestinationRootPins {
public:
    explicit DestinationRootPins(Engine& engine);
    ~DestinationRootPins();
    DestinationRootPins(const DestinationRootPins&) = delete;
    DestinationRootPins& operator=(const DestinationRootPins&) = delete;

private:
    Engine& engine_;
};

}  // namespace hx::engine
