#pragma once

#include <string>

#include "common/pattern/Pattern.h"
#include "common/pattern/PatternFileError.h"
#include "common/pattern/SecretSealer.h"
#include "platform/TextFile.h"

namespace hx::common {

// Writes the pattern to `path` (`SavePatternFile`): the status line, the sources, the first
// destination, then the option block. Passwords and primary keys are sealed; an empty one is
// written empty, an unreadable one as the sealed text it was read from. The date is written without
// its time of day (the window then sets its date picker to 0:00:00). The file is replaced
// atomically: on any failure, a secret that cannot be sealed included, the old file stays as it
// was. The result tells which encoding was written.
PatternResult<platform::TextEncoding> SavePatternFile(const std::string& path,
                                                      const Pattern& pattern,
                                                      const SecretSealer& sealer);

}  // namespace hx::common
