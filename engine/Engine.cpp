#include "engine/Engine.h"

#include "engine/base/ThreadPool.h"
#include "engine/copy/CopyPipeline.h"
#include "engine/item/SyncGuards.h"
#include "platform/ProcessLimits.h"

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
}

ThreadPool& Engine::folderReaders() {
    if (!folderReaders_) {
        // A reader holds a folder of the source and one of the destination open at a time.
        folderReaders_ = std::make_unique<ThreadPool>(
            WorkersWithinDescriptors(copyWorkers_, platform::FreeDescriptors()));
    }
    return *folderReaders_;
}

}  // namespace hx::engine
