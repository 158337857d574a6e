/*
 * Builds the message-box texts for failed reads and writes: a first line naming the file by its
 * display path, then the detail.
 */
#include "common/pattern/PatternFileError.h"

#include "platform/Paths.h"

namespace hx::common {

PatternFileError ReadError(PatternFileFault fault, const std::string& path, int line,
                           const std::string& detail, int error) {
    PatternFileError result{fault, path, line, error,
                            platform::DisplayPath(path) + " は読み込めませんでした。"};
    result.message += "\n";
    // Read errors put the line number before the detail when one is known, e.g. "12 行目: ".
    if (line > 0) result.message += std::to_string(line) + " 行目: ";
    result.message += detail;
    return result;
}

PatternFileError WriteError(PatternFileFault fault, const std::string& path,
                            const std::string& detail, int error) {
    PatternFileError result{fault, path, 0, error,
                            platform::DisplayPath(path) + " に保存できませんでした。"};
    result.message += "\n" + detail;
    return result;
}

}  // namespace hx::common
