/*
 * Writes update errors as a counted pane line with shortened paths and, when logging is on, an
 * error-log line with full paths and the time; both overloads build the two texts and share
 * WriteLines.
 */
#include "engine/update/UpdateErrors.h"

#include "engine/listtext/ReportTexts.h"

#include "engine/base/ResultLines.h"
#include "engine/progress/ProgressCounters.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

void WriteLines(Engine& engine, int code, const std::string& paneWhat, const std::string& logWhat) {
    CountLogLine(engine);
    engine.host().AddResultLine(ErrorLineText(code, paneWhat));
    // Counted whether or not the log line is written.
    engine.run().ErrorCount += 1;
    if (engine.run().LogEnabled) {
        engine.host().WriteErrorLogLine(ErrorLineText(code, logWhat) + " " +
                                        LogTimeText(std::time(nullptr)));
    }
}

}  // namespace

void WriteUpdateError(Engine& engine, int code, const std::string& path) {
    WriteLines(engine, code, PanePath(engine, path), platform::DisplayPath(path));
}

void WriteUpdateError(Engine& engine, int code, const std::string& source,
                      const std::string& dest) {
    // A copy failure names both ends, joined by " --> " in each text.
    WriteLines(engine, code, PanePath(engine, source) + " --> " + PanePath(engine, dest),
               platform::DisplayPath(source) + " --> " + platform::DisplayPath(dest));
}

}  // namespace hx::engine
