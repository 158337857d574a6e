#include "engine/copy/WriteRoot.h"

#include "platform/BeneathFolder.h"
#include "platform/Paths.h"

namespace hx::engine {

std::string WriteRootFor(const CopyRoots& roots, const std::string& target) {
    std::string best;
    for (const std::string* root : {&roots.destRoot, &roots.generationRoot}) {
        if (root->empty() || platform::IsRoot(*root)) continue;
        const std::string folder = platform::WithTrailingSep(*root);
        // The root itself, and what lies above it, is made as named.
        if (target.size() > folder.size() && target.starts_with(folder) &&
            folder.size() > best.size()) {
            best = folder;
        }
    }
    return best;
}

bool IsReachedBeneath(const CopyRoots& roots, const std::string& folder) {
    const std::string root = WriteRootFor(roots, platform::WithTrailingSep(folder));
    return root.empty() || platform::BeneathFolder::Open(root, folder).ok();
}

}  // namespace hx::engine
