#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/item/BackupItem.h"

namespace hx::engine {

// What the phases of one BackupItem call share.
struct ItemContext {
    Engine& engine;
    const BackupItemArgs& args;
    std::string destRoot;          // the destination root, "/"-terminated
    std::string generationFolder;  // "/"-terminated, or "" for none
    bool keepTree = false;         // the layout the sync listing was made for

    // The time text of a log line at this moment.
    std::string LogTime() const;
    // The pause after a copied file.
    void Pause(int milliseconds) const;
};

}  // namespace hx::engine
