#include "engine/item/EmptySourceGuard.h"

#include <string_view>
#include <unordered_map>

#include "engine/item/ItemLines.h"
#include "engine/update/NameCase.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

void KeepCopiesOfEmptySources(ItemContext& item, const std::vector<SyncList::EmptySource>& empty,
                              std::vector<std::string>& orphans) {
    if (empty.empty() || orphans.empty()) return;
    // Without regard to letter case: a destination on a file system that ignores it lists the
    // copies' folders as they were first written.
    std::vector<std::string> folded;
    folded.reserve(empty.size());
    for (const SyncList::EmptySource& source : empty)
        folded.push_back(FoldCase(source.destFolder));
    std::unordered_map<std::string_view, std::size_t> byFolder;
    for (std::size_t i = 0; i < folded.size(); ++i)
        byFolder.emplace(folded[i], i);

    // The noted folders never nest (the walk does not go below an empty folder), so an orphan
    // lies below one of them at most.
    std::vector<std::size_t> owner(orphans.size(), kNone);
    std::vector<bool> holdsFiles(empty.size(), false);
    for (std::size_t j = 0; j < orphans.size(); ++j) {
        const std::string path = FoldCase(orphans[j]);
        for (std::size_t end = path.find(platform::kSep); end != std::string::npos;
             end = path.find(platform::kSep, end + 1)) {
            auto found = byFolder.find(std::string_view(path).substr(0, end + 1));
            if (found == byFolder.end()) continue;
            owner[j] = found->second;
            if (!orphans[j].ends_with(platform::kSep)) holdsFiles[found->second] = true;
            break;
        }
    }

    for (std::size_t i = 0; i < empty.size(); ++i) {
        if (!holdsFiles[i]) continue;
        WriteRefusal(item, SyncRefusalText("バックアップ元が空です", empty[i].source));
    }
    std::size_t kept = 0;
    for (std::size_t j = 0; j < orphans.size(); ++j) {
        if (owner[j] != kNone && holdsFiles[owner[j]]) continue;
        if (kept != j) orphans[kept] = std::move(orphans[j]);
        ++kept;
    }
    orphans.resize(kept);
}

}  // namespace hx::engine
