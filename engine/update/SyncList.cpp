/*
 * Strikes destination paths through an index built on the first strike.
 */
#include "engine/update/SyncList.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "engine/update/NameCase.h"

namespace hx::engine {

namespace {

std::uint64_t FoldedHash(const std::string& path) {
    return std::hash<std::string>{}(FoldCase(path));
}

}  // namespace

void SyncList::BuildIndex() {
    index_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        index_.emplace_back(FoldedHash(entries_[i]), static_cast<std::uint32_t>(i));
    }
    // Equal hashes keep the list order, so "the first match" is the first in the list.
    std::sort(index_.begin(), index_.end());
    // Until this runs struck_ is empty, which Remaining takes to mean nothing is struck.
    struck_.assign(entries_.size(), false);
}

void SyncList::Strike(const std::string& path) {
    if (empty()) return;
    if (index_.empty()) BuildIndex();
    const std::string folded = FoldCase(path);
    const std::uint64_t hash = std::hash<std::string>{}(folded);
    auto it =
        std::lower_bound(index_.begin(), index_.end(), std::make_pair(hash, std::uint32_t{0}));
    // entries_.size() stands for no match yet.
    std::size_t firstFolded = entries_.size();
    // Only entries with the same folded hash are scanned; the folded comparison below rules out
    // hash collisions.
    for (; it != index_.end() && it->first == hash; ++it) {
        const std::uint32_t i = it->second;
        if (struck_[i]) continue;
        if (entries_[i] == path) {
            firstFolded = i;
            break;
        }
        // A case-only match is remembered but the scan goes on for an exact one. With ["A.txt",
        // "a.txt"], striking "a.txt" first takes index 0, then finds index 1 spelled exactly and
        // strikes that one.
        if (firstFolded == entries_.size() && FoldCase(entries_[i]) == folded) firstFolded = i;
    }
    if (firstFolded == entries_.size()) return;
    struck_[firstFolded] = true;
    ++struckCount_;
}

std::vector<std::string> SyncList::Remaining() const {
    // No strike has happened, so every entry remains.
    if (struck_.empty()) return entries_;
    std::vector<std::string> remaining;
    remaining.reserve(RemainingCount());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!struck_[i]) remaining.push_back(entries_[i]);
    }
    return remaining;
}

}  // namespace hx::engine
