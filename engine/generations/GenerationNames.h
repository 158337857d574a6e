#pragma once

#include <string>
#include <string_view>

// Where the older copies of a destination file are kept and how they are named: generation N
// of a file X is "X.$[N]", N from 1 to the generation count.
namespace hx::engine {

inline constexpr int kMaxGenerationCount = 999;

// name + ".$[" + n + "]"
std::string GenerationFileName(int n, std::string_view name);

// True for a generation file: its last extension begins with "$[". Such files have no source
// of their own, so a sync must never take them for orphans.
bool IsGenerationFileName(std::string_view path);

// The folder (ending in "/") that holds the generations of the files of `destFolder`: that
// folder itself, or with a generation folder G, G + `destFolder` without its root.
std::string GenerationPlace(const std::string& destFolder, const std::string& generationFolder);

// The count kept within 1 to 999: no count lets a file keep no generation at all or more
// slots than the names allow.
int ClampGenerationCount(int count);

}  // namespace hx::engine
