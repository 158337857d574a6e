#pragma once

#include <string>

#include "engine/Engine.h"

namespace hx::engine {

// A line about something the update walk passed over on purpose: in the pane (a counted
// line) and, when logging is on, in the main log with the time. It is no error and does not
// count in ErrorCount.
void WriteUpdateNotice(Engine& engine, const std::string& text);

}  // namespace hx::engine
