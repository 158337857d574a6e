/*
 * Builds the pieces shared by pane and log lines: a display path shortened by the host, the coded
 * error text, and an error line that is counted and shown and, with logging on, also logged.
 */
#include "engine/base/ResultLines.h"

#include <ctime>

#include "engine/copy/FileCopyCore.h"
#include "engine/listtext/ReportTexts.h"
#include "engine/progress/ProgressCounters.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"

namespace hx::engine {

std::string PanePath(Engine& engine, const std::string& path) {
    return engine.host().ShortenPath(platform::DisplayPath(path));
}

std::string ErrorLineText(int code, const std::string& what) {
    const std::string text =
        code == kSourceChanged ? kSourceChangedText : platform::ErrorText(code);
    return "Error:" + std::to_string(code) + " " + what + " --- " + text;
}

void WriteErrorLines(Engine& engine, const std::string& pane, const std::string& log) {
    CountLogLine(engine);
    engine.host().AddResultLine(pane);
    RunState& run = engine.run();
    run.ErrorCount += 1;
    if (run.LogEnabled) {
        const auto& now = engine.state().Now;
        // The log line's time comes from state().Now when one is set, otherwise from the system
        // clock; the pane line carries no time.
        engine.host().WriteErrorLogLine(log + " " + LogTimeText(now ? now() : std::time(nullptr)));
    }
}

}  // namespace hx::engine
