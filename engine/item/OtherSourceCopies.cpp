#include "engine/item/OtherSourceCopies.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/item/ItemLines.h"
#include "engine/update/NameCase.h"
#include "platform/DirectoryWalk.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

using platform::FileKind;

enum class Holding { Nothing, Yielded, Missing, Empty, Unreadable };

// Why a copy is kept, and the row or folder the refusal line names.
struct Reason {
    Holding holding;
    std::string path;
};

bool IsGone(int error) {
    return error == ENOENT || error == ENOTDIR;
}

// The rows whose copies lie in one folder of the destination, and what their folders hold.
struct Feed {
    std::string base;               // where the rows' copies lie, "/"-terminated
    std::vector<std::string> rows;  // "/"-terminated
    bool read = false;
    // The folded copy name of every entry at the top of a row's folder: the rows holding it.
    std::unordered_map<std::string, std::vector<std::size_t>> byTopName;
    std::vector<Reason> unusable;  // rows that are missing, hold nothing or cannot be read
};

// A folder of a source row, as the names of the copies its entries would have (folded); an
// errno when it cannot be read.
struct FolderNames {
    int error = 0;
    std::unordered_set<std::string> names;
};

class OtherSources {
public:
    explicit OtherSources(const ItemContext& item);

    bool empty() const { return feeds_.empty() && fileRows_.empty(); }

    // Whether `entry` must stay; the reasons to name (none when another row yields it).
    bool Keeps(const std::string& entry, std::vector<Reason>& reasons);

private:
    void ReadTops(Feed& feed);
    // Whether row `row` yields the entry `relative` below its copies' folder, whose first name
    // the row's folder holds.
    Reason Below(const std::string& row, const std::string& relative);
    const FolderNames& Names(const std::string& folder);
    std::string CopyKey(const platform::NamedKind& entry) const;

    int nameCase_;
    bool subfolders_;
    std::vector<Feed> feeds_;
    // The folded copy path of each file row: the rows it belongs to.
    std::unordered_map<std::string, std::vector<std::string>> fileRows_;
    std::unordered_map<std::string, FolderNames> folders_;
};

OtherSources::OtherSources(const ItemContext& item)
    : nameCase_(item.args.nameCase), subfolders_(item.args.subfolders) {
    const std::string& own = item.args.sourcePath;
    const std::string listed =
        item.keepTree ? item.destRoot + platform::StripRoot(own) : item.destRoot;
    for (const std::string& given : item.engine.protectedPaths().sources) {
        if (given.empty() || given.front() != platform::kSep) continue;
        std::string row = platform::LexicallyNormal(given);
        if (!row.ends_with(platform::kSep) && platform::StatFolder(row)) row += platform::kSep;
        if (row == own) continue;
        if (row.ends_with(platform::kSep)) {
            const std::string base =
                item.keepTree ? item.destRoot + platform::StripRoot(row) : item.destRoot;
            if (!base.starts_with(listed)) continue;
            auto feed = std::find_if(feeds_.begin(), feeds_.end(),
                                     [&](const Feed& f) { return f.base == base; });
            if (feed == feeds_.end()) {
                feed = feeds_.insert(feeds_.end(), Feed{});
                feed->base = base;
            }
            feed->rows.push_back(std::move(row));
            continue;
        }
        const std::string folder =
            item.keepTree ? item.destRoot + platform::StripRoot(platform::ParentWithSep(row))
                          : item.destRoot;
        const std::string copy = folder + ApplyNameCase(nameCase_, platform::FileNameOf(row));
        if (copy.starts_with(listed)) fileRows_[FoldCase(copy)].push_back(std::move(row));
    }
}

std::string OtherSources::CopyKey(const platform::NamedKind& entry) const {
    return FoldCase(entry.kind == FileKind::Regular ? ApplyNameCase(nameCase_, entry.name)
                                                    : entry.name);
}

void OtherSources::ReadTops(Feed& feed) {
    feed.read = true;
    for (std::size_t i = 0; i < feed.rows.size(); ++i) {
        const std::string& row = feed.rows[i];
        const auto entries = platform::ListDirectoryKinds(row);
        if (!entries) {
            feed.unusable.push_back(
                {IsGone(entries.error()) ? Holding::Missing : Holding::Unreadable, row});
        } else if (entries->empty()) {
            feed.unusable.push_back({Holding::Empty, row});
        }
        if (!entries) continue;
        for (const platform::NamedKind& entry : *entries)
            feed.byTopName[CopyKey(entry)].push_back(i);
    }
}

const FolderNames& OtherSources::Names(const std::string& folder) {
    auto found = folders_.find(folder);
    if (found != folders_.end()) return found->second;
    // The orphans come in listing order, folder by folder: a few folders at a time suffice.
    if (folders_.size() >= 256) folders_.clear();
    FolderNames& names = folders_[folder];
    const auto entries = platform::ListDirectoryKinds(folder);
    if (!entries) {
        names.error = entries.error();
        return names;
    }
    for (const platform::NamedKind& entry : *entries)
        names.names.insert(CopyKey(entry));
    return names;
}

Reason OtherSources::Below(const std::string& row, const std::string& relative) {
    const std::string named = platform::WithoutTrailingSep(relative);
    const std::size_t cut = named.rfind(platform::kSep);
    // Without subfolders a row yields the files at its top only.
    if (!subfolders_) {
        return {named == relative && cut == std::string::npos ? Holding::Yielded : Holding::Nothing,
                ""};
    }
    if (cut == std::string::npos) return {Holding::Yielded, ""};
    const std::string name = FoldCase(named.substr(cut + 1));
    const std::string parent = named.substr(0, cut + 1);
    // Up from the entry's folder to the first that is there: one that holds nothing may be a
    // disk not mounted, and keeps every copy below it.
    for (std::string folder = parent;;) {
        const FolderNames& names = Names(row + folder);
        if (names.error == 0) {
            if (names.names.empty()) return {Holding::Empty, row + folder};
            const bool held = folder == parent && names.names.contains(name);
            return {held ? Holding::Yielded : Holding::Nothing, ""};
        }
        if (!IsGone(names.error)) return {Holding::Unreadable, row};
        if (folder.empty()) return {Holding::Missing, row};
        folder = platform::ParentWithSep(platform::WithoutTrailingSep(folder));
    }
}

bool OtherSources::Keeps(const std::string& entry, std::vector<Reason>& reasons) {
    reasons.clear();
    for (Feed& feed : feeds_) {
        if (entry.size() <= feed.base.size() || !entry.starts_with(feed.base)) continue;
        if (!feed.read) ReadTops(feed);
        const std::string relative = entry.substr(feed.base.size());
        const auto rows = feed.byTopName.find(FoldCase(relative.substr(0, relative.find('/'))));
        if (rows != feed.byTopName.end()) {
            for (std::size_t i : rows->second) {
                Reason reason = Below(feed.rows[i], relative);
                if (reason.holding == Holding::Yielded) {
                    reasons.clear();
                    return true;
                }
                if (reason.holding != Holding::Nothing) reasons.push_back(std::move(reason));
            }
        }
        reasons.insert(reasons.end(), feed.unusable.begin(), feed.unusable.end());
    }
    if (!fileRows_.empty() && !entry.ends_with(platform::kSep)) {
        const auto rows = fileRows_.find(FoldCase(entry));
        for (std::size_t i = 0; rows != fileRows_.end() && i < rows->second.size(); ++i) {
            const std::string& row = rows->second[i];
            const auto info = platform::StatPath(row);
            if (!info && IsGone(info.error())) {
                reasons.push_back({Holding::Missing, row});
            } else if (!info) {
                reasons.push_back({Holding::Unreadable, row});
            } else {
                reasons.clear();
                return true;
            }
        }
    }
    return !reasons.empty();
}

std::string RefusalText(const Reason& reason) {
    const char* why = reason.holding == Holding::Missing ? "バックアップ元が見つかりません"
                      : reason.holding == Holding::Empty
                          ? "バックアップ元が空です"
                          : "バックアップ元を一部読み取れませんでした";
    return SyncRefusalText(why, reason.path);
}

}  // namespace

void KeepCopiesOfOtherSources(ItemContext& item, std::vector<std::string>& orphans) {
    if (orphans.empty()) return;
    OtherSources others(item);
    if (others.empty()) return;
    std::set<std::string> named;
    std::vector<Reason> reasons;
    std::size_t kept = 0;
    for (std::size_t j = 0; j < orphans.size(); ++j) {
        if (others.Keeps(orphans[j], reasons)) {
            // A line only for a file kept: an orphaned folder is removed only when empty.
            if (orphans[j].ends_with(platform::kSep)) continue;
            for (const Reason& reason : reasons) {
                if (named.insert(reason.path).second) WriteRefusal(item, RefusalText(reason));
            }
            continue;
        }
        if (kept != j) orphans[kept] = std::move(orphans[j]);
        ++kept;
    }
    orphans.resize(kept);
}

}  // namespace hx::engine
