/*
 * Records which folders have been swept of stale temporaries since the last StartSweeps.
 * StartSweeps empties the record and stamps the cutoff time. SweepFolderOnce removes older
 * temporaries only the first time a folder is named, and NoteNewFolder marks a folder done without
 * sweeping it.
 */
#include "engine/copy/StaleTemporaries.h"

#include <chrono>

#include "engine/copy/WriteRoot.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace hx::engine {

void StartSweeps(Engine& engine) {
    EngineState& state = engine.state();
    state.SweptFolders.clear();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now);
    state.SweepBefore.tv_sec = static_cast<std::time_t>(seconds.count());
    // Only the part below the whole second goes here, so 12.25 s gives tv_sec 12 and tv_nsec
    // 250000000.
    state.SweepBefore.tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now - seconds).count());
}

void SweepFolderOnce(Engine& engine, const CopyRoots& roots, const std::string& folder) {
    EngineState& state = engine.state();
    // The key drops the trailing separator, so "/a" and "/a/" count as one folder; a failed insert
    // means it was already swept.
    if (!state.SweptFolders.insert(platform::WithoutTrailingSep(folder)).second) return;
    const std::string path = platform::WithTrailingSep(folder);
    (void)platform::RemoveStaleTemporaryFiles(path, WriteRootFor(roots, path), state.SweepBefore);
}

void NoteNewFolder(Engine& engine, const std::string& folder) {
    engine.state().SweptFolders.insert(platform::WithoutTrailingSep(folder));
}

}  // namespace hx::engine
