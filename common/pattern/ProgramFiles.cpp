/*
 * Creates the program folder's start-up files, the succession list and the default pattern, each
 * only when it is missing.
 */
#include "common/pattern/ProgramFiles.h"

#include "common/pattern/PatternListFile.h"
#include "platform/FileEntries.h"

namespace hx::common {

Status EnsureStartupPatternFiles(const std::string& programFolder) {
    Status list = platform::CreateFileIfMissing(
        programFolder + std::string(PatternListFileName(PatternListKind::Succession)));
    Status pattern =
        platform::CreateFileIfMissing(programFolder + std::string(kDefaultPatternFileName));
    // Both creations have already run; a failure of the list is reported before one of the
    // pattern.
    return list.ok() ? pattern : list;
}

}  // namespace hx::common
