#pragma once

#include <string>
#include <string_view>

#include "platform/Result.h"

// The pattern files that live in the program folder.
namespace hx::common {

inline constexpr std::string_view kDefaultPatternFileName = "Default.hxp";

// Creates "hx2000.pat" and "Default.hxp" in `programFolder` (with its trailing "/") empty when
// they are missing; existing files are not touched. The first failure is given, after trying
// both.
Status EnsureStartupPatternFiles(const std::string& programFolder);

}  // namespace hx::common
