/*
 * Finds the source entries whose copies would land on the same destination name where the
 * destination compares names without regard to letter case, and refuses all but one in each such
 * group. IgnoresLetterCaseAt asks the file system once per root and caches the answer in the
 * engine state. SetAsideCaseTwins groups entries by upper-cased name, keeps the one the
 * destination folder already holds, or else the first listed, and writes a refusal line for every
 * other one. Refused folders are also cleared in enter so the caller does not descend into them.
 */
#include "engine/update/CaseTwins.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/base/ResultLines.h"
#include "engine/update/NameCase.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

using platform::DirEntry;
using platform::FileKind;

// The root, or while it is missing the nearest folder above it.
std::string FolderToTry(const std::string& root) {
    std::string folder = root;
    // Walks up one parent at a time; an empty parent, or one equal to the folder, ends the walk,
    // so the loop stops at the top even when no level exists.
    while (!platform::IsExistingFolder(folder)) {
        std::string parent = platform::ParentWithSep(
            folder.ends_with(platform::kSep) ? folder.substr(0, folder.size() - 1) : folder);
        if (parent.empty() || parent == folder) break;
        folder = std::move(parent);
    }
    return folder;
}

// The entries whose copies share their name on the destination with another's, in groups by
// that name, each in listing order; none when every name is its own.
std::vector<std::vector<std::size_t>> TwinGroups(const std::vector<DirEntry>& entries,
                                                 const std::vector<std::string>& copyNames,
                                                 bool subfolders, const std::vector<bool>& enter) {
    std::unordered_map<std::string, std::size_t> firstByName;
    std::unordered_map<std::size_t, std::size_t> groupOfFirst;
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool file = entries[i].info.kind == FileKind::Regular;
        // Files always take part, under their copy name; folders only when subfolders are handled
        // and the caller will enter them, under their own name.
        if (!file && !(subfolders && enter[i])) continue;
        // Upper case, as these disks compare names.
        const auto [first, fresh] = firstByName.emplace(
            ApplyNameCase(kNameUpper, file ? copyNames[i] : entries[i].name), i);
        if (fresh) continue;
        // A group is made only when the second holder of a name turns up, seeded with the first:
        // for entries a, B, A, the group is 0, 2.
        const auto [group, made] = groupOfFirst.emplace(first->second, groups.size());
        if (made) groups.push_back({first->second});
        groups[group->second].push_back(i);
    }
    return groups;
}

}  // namespace

bool IgnoresLetterCaseAt(Engine& engine, const std::string& root) {
    auto& roots = engine.state().CaseBlindRoots;
    auto known = roots.find(root);
    if (known == roots.end()) {
        const auto tried = engine.fs().IgnoresLetterCase(FolderToTry(root));
        // A failed query counts as case-sensitive, and that answer is cached too, so the same root
        // is not asked again.
        known = roots.emplace(root, tried.ok() && *tried).first;
    }
    return known->second;
}

std::string CaseTwinRefusalText(const std::string& source) {
    return "バックアップしません（バックアップ先は大文字と小文字を区別しないため、"
           "別の名前のコピーと重なります）  " +
           platform::DisplayPath(source);
}

std::vector<bool> SetAsideCaseTwins(Engine& engine, const std::string& root,
                                    const std::string& source, const std::string& destFolder,
                                    const std::vector<DirEntry>& entries,
                                    const std::vector<std::string>& copyNames, bool subfolders,
                                    std::vector<bool>& enter) {
    // Fewer than two entries cannot clash; an empty result tells the caller nothing was refused.
    if (entries.size() < 2 || !IgnoresLetterCaseAt(engine, root)) return {};
    const auto groups = TwinGroups(entries, copyNames, subfolders, enter);
    if (groups.empty()) return {};
    // The names as the destination holds them: the one a copy was made under stays kept.
    std::unordered_set<std::string> held;
    if (auto listed = platform::ListDirectoryKinds(destFolder)) {
        for (auto& entry : *listed)
            held.insert(std::move(entry.name));
    }
    std::vector<bool> refused(entries.size(), false);
    for (const auto& group : groups) {
        std::size_t kept = group.front();
        for (const std::size_t i : group) {
            const bool file = entries[i].info.kind == FileKind::Regular;
            if (held.contains(file ? copyNames[i] : entries[i].name)) {
                kept = i;
                break;
            }
        }
        for (const std::size_t i : group) {
            if (i == kept) continue;
            refused[i] = true;
            const bool file = entries[i].info.kind == FileKind::Regular;
            if (!file) enter[i] = false;
            const std::string text =
                CaseTwinRefusalText(source + entries[i].name + (file ? "" : "/"));
            WriteErrorLines(engine, text, text);
        }
    }
    return refused;
}

}  // namespace hx::engine
