#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hx::engine {

// The destination paths found by an item's sync listing. The walk of the source strikes every
// destination file that still has a source; what is left are the orphans.
class SyncList {
public:
    SyncList() = default;
    explicit SyncList(std::vector<std::string> entries) : entries_(std::move(entries)) {}

    // True when no entry is left.
    bool empty() const { return RemainingCount() == 0; }

    // Strikes the entry spelled exactly as `path`, else the first one equal to it without
    // regard to letter case; nothing when there is none. On a case-sensitive file system
    // "A.txt" and "a.txt" can both be in the list, and only the one the walk really met is
    // struck. The first strike builds an index (16 bytes per entry), so striking a whole tree
    // costs no more than sorting it.
    void Strike(const std::string& path);

    // The entries not struck, in list order.
    std::vector<std::string> Remaining() const;

    // A source folder the walk found holding nothing to back up, and the folder its copies
    // would be in (both "/"-terminated).
    struct EmptySource {
        std::string source;
        std::string destFolder;
    };
    // Notes such a folder, in walk order: its copies being left unstruck is no proof that the
    // user deleted the files, as the folder may be a mount point with nothing mounted.
    void NoteEmptySource(std::string source, std::string destFolder) {
        emptySources_.push_back({std::move(source), std::move(destFolder)});
    }
    const std::vector<EmptySource>& EmptySources() const { return emptySources_; }

private:
    std::size_t RemainingCount() const { return entries_.size() - struckCount_; }
    void BuildIndex();

    std::vector<std::string> entries_;
    std::vector<bool> struck_;
    std::size_t struckCount_ = 0;
    // (hash of the case-folded path, entry index), sorted; built on the first strike.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> index_;
    std::vector<EmptySource> emptySources_;
};

}  // namespace hx::engine
