#include "engine/restore/RestoreLines.h"

#include "engine/progress/ProgressCounters.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

std::string Shown(Engine& engine, const std::string& path) {
    return engine.host().ShortenPath(platform::DisplayPath(path));
}

void ErrorLine(Engine& engine, int code, const std::string& what) {
    CountLogLine(engine);
    engine.host().AddResultLine("Error:" + std::to_string(code) + " " + what + " --- " +
                                platform::ErrorText(code));
    engine.run().ErrorCount += 1;
}

}  // namespace

void WriteRestoredLine(Engine& engine, const std::string& source, const std::string& target) {
    CountLogLine(engine);
    engine.host().AddResultLine(Shown(engine, source) + " --> " + Shown(engine, target));
}

void WriteRestoreError(Engine& engine, int code, const std::string& source,
                       const std::string& target) {
    ErrorLine(engine, code, Shown(engine, source) + " --> " + Shown(engine, target));
}

void WriteRestoreError(Engine& engine, int code, const std::string& path) {
    ErrorLine(engine, code, Shown(engine, path));
}

}  // namespace hx::engine
