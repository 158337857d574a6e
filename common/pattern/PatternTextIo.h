#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/pattern/PatternFileError.h"
#include "platform/TextFile.h"

// Reading and writing the lines of pattern files and pattern lists, with the checks both
// share: the encoding (CP932, or UTF-8 with a byte-order mark when CP932 cannot hold a text),
// a bound on the length of a line, no line breaks inside a value, and no NUL byte anywhere.
namespace hx::common {

// Longer than any path or option the programs write; a longer line means a file of another kind.
inline constexpr std::size_t kMaxPatternLineBytes = 32 * 1024;

// The lines of a pattern file or list. A last line without its line end is left out of them
// (`lastLineUnended` tells so): the writer ends every line, so such a line is a cut value.
PatternResult<platform::TextLines> ReadPatternLines(const std::string& path);

// Replaces the file atomically (a temporary file renamed over it); on failure the old file is
// as it was. Refuses lines with a line break, lines over the bound and bytes that are not UTF-8.
// Why `line` cannot be written into the file at `path`, as WritePatternLines would refuse it;
// nothing when it can.
std::optional<PatternFileError> CheckWritableLine(const std::string& path, const std::string& line);

PatternResult<platform::TextEncoding> WritePatternLines(const std::string& path,
                                                        const std::vector<std::string>& lines);

// Empty, or blanks and control characters only.
bool IsBlankText(std::string_view text);

}  // namespace hx::common
