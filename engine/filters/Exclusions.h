#pragma once

#include <string>
#include <vector>

namespace hx::engine {

// A file or folder the user excluded (no trailing "/"); an unchecked row is kept but not applied.
struct ExcludedPath {
    bool checked = true;
    std::string path;
    bool operator==(const ExcludedPath&) const = default;
};

// The excluded files and folders of an item.
struct Exclusions {
    bool withSubfolders = false;  // a folder row excludes its whole tree, not only its own files
    std::vector<ExcludedPath> rows;
    bool operator==(const Exclusions&) const = default;
};

}  // namespace hx::engine
