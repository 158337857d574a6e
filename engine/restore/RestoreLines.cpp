/*
 * Writes a restore's result-pane lines. Each line passes through CountLogLine first, so the pane's
 * clearing limit applies, and the error forms also raise the run's ErrorCount.
 */
#include "engine/restore/RestoreLines.h"

#include "engine/base/ResultLines.h"
#include "engine/progress/ProgressCounters.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

void ErrorLine(Engine& engine, int code, const std::string& what) {
    CountLogLine(engine);
    engine.host().AddResultLine(ErrorLineText(code, what));
    engine.run().ErrorCount += 1;
}

}  // namespace

void WriteRestoredLine(Engine& engine, const std::string& source, const std::string& target) {
    engine.run().UpdatedFileCount += 1;  // the files restored, for the restore's end line
    CountLogLine(engine);
    engine.host().AddCopyLine(platform::DisplayPath(source), platform::DisplayPath(target));
}

void WriteRestoreError(Engine& engine, int code, const std::string& source,
                       const std::string& target) {
    // Both paths go through PanePath and are joined with " --> " before ErrorLineText is given
    // them with the code.
    ErrorLine(engine, code, PanePath(engine, source) + " --> " + PanePath(engine, target));
}

void WriteRestoreError(Engine& engine, int code, const std::string& path) {
    ErrorLine(engine, code, PanePath(engine, path));
}

}  // namespace hx::engine
