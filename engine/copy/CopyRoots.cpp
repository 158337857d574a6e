/*
 * Builds the roots an item's copies stay beneath, keeping only an absolute generation folder.
 */
#include "engine/copy/CopyRoots.h"

#include "platform/Paths.h"

namespace hx::engine {

CopyRoots CopyRoots::ForItem(const std::string& destRoot, const std::string& generationFolder) {
    return {destRoot, generationFolder.starts_with(platform::kSep) ? generationFolder : ""};
}

}  // namespace hx::engine
