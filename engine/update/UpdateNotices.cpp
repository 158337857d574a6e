/*
 * Writes a notice as WriteUpdateError writes an error line, but to the main log and without
 * raising ErrorCount.
 */
#include "engine/update/UpdateNotices.h"

#include <ctime>

#include "engine/listtext/ReportTexts.h"
#include "engine/progress/ProgressCounters.h"

namespace hx::engine {

void WriteUpdateNotice(Engine& engine, const std::string& text) {
    CountLogLine(engine);
    engine.host().AddResultLine(text);
    if (engine.run().LogEnabled)
        engine.host().WriteMainLogLine(text + " " + LogTimeText(std::time(nullptr)));
}

}  // namespace hx::engine
