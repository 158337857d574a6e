#include "engine/base/ResultLines.h"

#include "engine/copy/FileCopyCore.h"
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

}  // namespace hx::engine
