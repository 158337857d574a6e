#include "engine/Engine.h"

#include "engine/copy/CopyPipeline.h"

namespace hx::engine {

Engine::Engine(EngineHost& host, platform::FileSystem& fs)
    : host_(host),
      fs_(fs),
      copyWorkers_(&fs == &platform::RealFileSystem() ? DefaultCopyWorkers() : 0) {}

}  // namespace hx::engine
