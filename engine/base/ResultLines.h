#pragma once

#include <string>

#include "engine/Engine.h"

// The pieces every result-pane and log line of the engine is made of, kept in one place so the
// lines of backup, update walk and restore read alike.
namespace hx::engine {

// A path as the pane shows it: escaped for display and shortened by the host.
std::string PanePath(Engine& engine, const std::string& path);

// "Error:<code> <what> --- <the system's text for the code>"; for kSourceChanged, the text says
// that the source changed while it was copied, which the system's text for it would not.
std::string ErrorLineText(int code, const std::string& what);

// An error line: `pane` to the result pane (counted towards its clearing), one more error, and
// `log` with the time of the engine's clock to the error log when logging is on.
void WriteErrorLines(Engine& engine, const std::string& pane, const std::string& log);

// The text of kSourceChanged, in the program's own language as its other texts.
inline constexpr char kSourceChangedText[] = "コピー中に元のファイルが変更されました。";

}  // namespace hx::engine
