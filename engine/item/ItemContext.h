#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/copy/CopyRoots.h"
#include "engine/item/BackupItem.h"

namespace hx::engine {

// What the phases of one BackupItem call share.
struct ItemContext {
    Engine& engine;
    const BackupItemArgs& args;
    std::string destRoot;          // the destination root, "/"-terminated
    std::string generationFolder;  // "/"-terminated, or "" for none
    CopyRoots roots;               // what its copies and folders are written beneath
    bool keepTree = false;         // the layout the sync listing was made for

    // The time text of a log line at this moment.
    std::string LogTime() const;
    // The pause after a copied file.
    void Pause(int milliseconds) const;
};

// The context of an item run with `args` (which must outlive it): its roots end in one "/".
ItemContext ItemContextFor(Engine& engine, const BackupItemArgs& args);

}  // namespace hx::engine
