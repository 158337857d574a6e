#include "engine/base/ResultLines.h"

#include "platform/ErrorText.h"
#include "platform/Paths.h"

namespace hx::engine {

std::string PanePath(Engine& engine, const std::string& path) {
    return engine.host().ShortenPath(platform::DisplayPath(path));
}

std::string ErrorLineText(int code, const std::string& what) {
    return "Error:" + std::to_string(code) + " " + what + " --- " + platform::ErrorText(code);
}

}  // namespace hx::engine
