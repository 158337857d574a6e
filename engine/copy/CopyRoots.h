#pragma once

#include <string>

namespace hx::engine {

// The folders that an item's or a restore's writes must stay beneath, reached without
// following a symlink: the destination root (a restore's target folder) and the generation
// folder. Each is "/"-terminated, or "" for none. The item or the restore hands them to every
// copy and folder step it runs.
struct CopyRoots {
    std::string destRoot;
    std::string generationRoot;

    // The roots of an item with the destination root `destRoot` and the generation folder
    // `generationFolder` (both as the item keeps them): a relative generation folder is no
    // root of its own.
    static CopyRoots ForItem(const std::string& destRoot, const std::string& generationFolder);
};

}  // namespace hx::engine
