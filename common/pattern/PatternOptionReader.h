#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/pattern/LineCursor.h"
#include "common/pattern/PatternFileError.h"
#include "common/pattern/PatternOptionValues.h"

// The option block of a pattern file, read by position from the line after "**CopyOption**".
namespace hx::common {

struct OptionBlock {
    PatternOptionValues values;
    std::string signature;  // the applied lines as read (`LoadedSignature`)
    // The older layout's destination login: password, user name, log-off and log-in lines.
    std::optional<std::array<std::string, 4>> network;
};

// Reads the groups "<Backup>" to "<Jyogai2>" and the "<End>" marker into `start` (the options as
// the reset before a read left them). The cursor stands on the line after "**CopyOption**"
// (the "<Backup>" marker, which is taken without a look). A group that has fewer lines leaves
// the rest as they were; lines past a group's last position are skipped; "**Size**" is skipped
// wherever it follows a value. A group other than "<Backup>" ends early at a value line
// followed by an empty line, without applying that value; reading then goes on at the next
// group's marker. A file that ends inside the block is read up to its end, and the options
// after that keep their starting values (an exclusion list cut short keeps the starting list);
// one that lost a group's marker on the way is refused. `now` is the date of a date line that
// is not a date.
PatternResult<OptionBlock> ReadOptionBlock(LineCursor& cursor, const PatternOptionValues& start,
                                           const LocalDateTime& now, const std::string& path);

}  // namespace hx::common
