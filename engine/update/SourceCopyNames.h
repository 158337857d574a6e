#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hx::engine {

// The names the copies of the files an item backs up from one source folder take in their
// destination folder (for a file item, its one file), to be looked up by name. Gathered at the
// first look-up only: most folders never need them.
class SourceCopyNames {
public:
    // `gather` gives the names; an empty one stands for an entry with no copy of a file.
    explicit SourceCopyNames(std::function<std::vector<std::string>()> gather)
        : gather_(std::move(gather)) {}

    bool Contains(const std::string& name);

private:
    std::function<std::vector<std::string>()> gather_;
    std::optional<std::unordered_set<std::string>> names_;
};

}  // namespace hx::engine
