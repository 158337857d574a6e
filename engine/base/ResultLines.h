#pragma once

#include <string>

#include "engine/Engine.h"

// The pieces every result-pane and log line of the engine is made of, kept in one place so the
// lines of backup, update walk and restore read alike.
namespace hx::engine {

// A path as the pane shows it: escaped for display and shortened by the host.
std::string PanePath(Engine& engine, const std::string& path);

// "Error:<code> <what> --- <the system's text for the code>"; for kSourceChanged, that the
// source changed while it was copied (the system's text would read as a passing fault of its
// own).
std::string ErrorLineText(int code, const std::string& what);

}  // namespace hx::engine
