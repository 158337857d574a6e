#pragma once

#include <string>

#include "engine/base/ItemRecords.h"

namespace hx::mainwin::run {
struct RunView;
}

namespace hx::mainwin::mail {

// The notice mail of a finished run of the window: lines into its result pane, boxes through
// its dialog service, the run's error count and log files.
void SendRunNoticeMail(const run::RunView& view, engine::TMailMsg& mail,
                       const std::string& mainLogPath, const std::string& errorLogPath);

}  // namespace hx::mainwin::mail
