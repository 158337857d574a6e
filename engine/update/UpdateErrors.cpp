#include "engine/update/UpdateErrors.h"

#include "engine/listtext/ReportTexts.h"

#include "engine/progress/ProgressCounters.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

void WriteLines(Engine& engine, int code, const std::string& paneWhat, const std::string& logWhat) {
    const std::string head = "Error:" + std::to_string(code) + " ";
    const std::string tail = " --- " + platform::ErrorText(code);
    CountLogLine(engine);
    engine.host().AddResultLine(head + paneWhat + tail);
    engine.run().ErrorCount += 1;
    if (engine.run().LogEnabled) {
        engine.host().WriteErrorLogLine(head + logWhat + tail + " " +
                                        LogTimeText(std::time(nullptr)));
    }
}

std::string Shown(Engine& engine, const std::string& path) {
    return engine.host().ShortenPath(platform::DisplayPath(path));
}

}  // namespace

void WriteUpdateError(Engine& engine, int code, const std::string& path) {
    WriteLines(engine, code, Shown(engine, path), platform::DisplayPath(path));
}

void WriteUpdateError(Engine& engine, int code, const std::string& source,
                      const std::string& dest) {
    WriteLines(engine, code, Shown(engine, source) + " --> " + Shown(engine, dest),
               platform::DisplayPath(source) + " --> " + platform::DisplayPath(dest));
}

}  // namespace hx::engine
