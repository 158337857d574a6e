/*
 * Builds the engine and keeps an index of the protected folders by device and inode.
 * setProtectedPaths resolves the paths to places and stores (identity, place index) pairs sorted
 * for binary search. It then resets state that depended on the old paths. protectedFolderAt looks
 * a folder up in that index. folderReaders creates its pool on first use, sized from the copy
 * workers and the descriptors free at that moment.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <tuple>

#include "engine/base/ThreadPool.h"
#include "engine/copy/CopyPipeline.h"
#include "engine/item/SyncGuards.h"
#include "platform/ProcessLimits.h"

namespace hx::engine {

namespace {

// Orders by device, then inode, then place index. Equal identities therefore keep their place
// order, and a search key with index 0 lands on the first of them.
bool IdentityLess(const std::pair<platform::FolderIdentity, std::size_t>& a,
                  const std::pair<platform::FolderIdentity, std::size_t>& b) {
    return std::tie(a.first.device, a.first.inode, a.second) <
           std::tie(b.first.device, b.first.inode, b.second);
}

}  // namespace

Engine::Engine(EngineHost& host, platform::FileSystem& fs)
    : host_(host),
      fs_(fs),
      copyWorkers_(&fs == &platform::RealFileSystem() ? DefaultCopyWorkers() : 0) {}

Engine::~Engine() = default;

void Engine::setProtectedPaths(ProtectedPaths paths) {
    // Resolves before `paths` is moved from, since the move leaves it unusable.
    protectedPlaces_ = ResolveProtectedPaths(paths);
    protectedPaths_ = std::move(paths);
    state_.NamedSources.clear();
    protectedFolders_.clear();
    for (std::size_t i = 0; i < protectedPlaces_.size(); ++i) {
        const platform::FolderIdentity& identity = protectedPlaces_[i].identity;
        // Places with inode 0 stay out of the index, so protectedFolderAt never returns them.
        if (identity.inode != 0) protectedFolders_.emplace_back(identity, i);
    }
    std::sort(protectedFolders_.begin(), protectedFolders_.end(), IdentityLess);
    state_.FoundDestRoots.clear();
    state_.DestRootLost = false;
    state_.RunWatchesDestRoots = true;
    state_.CaseBlindRoots.clear();
    state_.CaseBlindCopies.clear();
}

const ProtectedPlace* Engine::protectedFolderAt(const platform::FolderIdentity& folder) const {
    // The first of equal identities: sources come first, so such a folder is named as a source.
    const auto found = std::lower_bound(protectedFolders_.begin(), protectedFolders_.end(),
                                        std::make_pair(folder, std::size_t{0}), IdentityLess);
    // lower_bound returns the first pair not less than the key. That may be another identity or
    // the end, hence the equality check.
    if (found == protectedFolders_.end() || !(found->first == folder)) return nullptr;
    return &protectedPlaces_[found->second];
}

ThreadPool& Engine::folderReaders() {
    // Built once on first call; later calls reuse the pool even if free descriptors change.
    if (!folderReaders_) {
        // A reader holds a folder of the source and one of the destination open at a time.
        folderReaders_ = std::make_unique<ThreadPool>(
            WorkersWithinDescriptors(copyWorkers_, platform::FreeDescriptors()));
    }
    return *folderReaders_;
}

}  // namespace hx::engine
