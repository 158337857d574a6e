#include "engine/Engine.h"

#include "engine/base/ThreadPool.h"
#include "engine/copy/CopyPipeline.h"
#include "engine/item/SyncGuards.h"

namespace hx::engine {

Engine::Engine(EngineHost& host, platform::FileSystem& fs)
    : host_(host),
      fs_(fs),
      copyWorkers_(&fs == &platform::RealFileSystem() ? DefaultCopyWorkers() : 0) {}

Engine::~Engine() = default;

void Engine::setProtectedPaths(ProtectedPaths paths) {
    protectedPlaces_ = ResolveProtectedPaths(paths);
    protectedPaths_ = std::move(paths);
    state_.NamedSources.clear();
    state_.FoundDestRoots.clear();
    state_.DestRootLost = false;
    state_.RunWatchesDestRoots = true;
    state_.CaseBlindRoots.clear();
    state_.CaseBlindCopies.clear();
}

ThreadPool& Engine::folderReaders() {
    if (!folderReaders_) folderReaders_ = std::make_unique<ThreadPool>(copyWorkers_);
    return *folderReaders_;
}

}  // namespace hx::engine
