/*
 * Builds generation names of the form name + ".$[" + n + "]" and tells them apart by their last
 * extension. It finds the folder that holds them and keeps the generation count within its bounds.
 */
#include "engine/generations/GenerationNames.h"

#include <algorithm>

#include "platform/Paths.h"

namespace hx::engine {

std::string GenerationFileName(int n, std::string_view name) {
    std::string result(name);
    result += ".$[";
    result += std::to_string(n);
    result += ']';
    return result;
}

bool IsGenerationFileName(std::string_view path) {
    return platform::FileExtOf(path).starts_with(".$[");
}

std::string GenerationPlace(const std::string& destFolder, const std::string& generationFolder) {
    if (generationFolder.empty()) return destFolder;
    // With G "/gen" and destFolder "/data/docs/", the place is "/gen/" followed by the folder
    // without its root.
    return platform::WithTrailingSep(generationFolder) + platform::StripRoot(destFolder);
}

int ClampGenerationCount(int count) {
    return std::clamp(count, 1, kMaxGenerationCount);
}

}  // namespace hx::engine
