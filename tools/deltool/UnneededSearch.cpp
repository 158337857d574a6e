/*
 * Finds the destination files of a pattern whose source is gone, after refusing a destination that
 * is relative, the root, the home folder, missing or holding a source. FindUnneededFiles runs
 * three phases in order: it collects the source files with the Walker, collects the destination
 * files, then maps each destination file back onto each source root and lists those that no source
 * file matches. The Walker only forwards to the optional hooks, so pumping, detail text and
 * cancelling come from the caller, and a cancel in any phase returns with nothing listed.
 */
#include "tools/deltool/UnneededSearch.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "engine/generations/GenerationNames.h"
#include "engine/item/SyncGuards.h"
#include "engine/update/NameCase.h"
#include "platform/DirectoryWalk.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::tools {

namespace {

// Recursive folder lister over the caller's hooks, which it holds by reference and so must outlive
// it.
class Walker {
public:
    explicit Walker(const DeletionHooks& hooks) : hooks_(hooks) {}

    bool Cancelled() const { return hooks_.cancelled && hooks_.cancelled(); }
    void Pump() const {
        if (hooks_.pump) hooks_.pump();
    }
    void Detail(const std::string& path) const {
        if (hooks_.detail) hooks_.detail(path);
    }

    // Appends the files below `folder` ("/"-terminated) and, with `folders`, the subfolders
    // with their trailing "/". False when some folder could not be read or the walk was
    // cancelled.
    bool Collect(const std::string& folder, std::vector<std::string>& out, bool folders) const {
        Detail(folder);
        auto entries = platform::ListDirectoryKinds(folder);
        Pump();
        // A folder that cannot be listed ends only its own branch; the caller sees false but keeps
        // what the sibling branches gave.
        if (!entries || Cancelled()) return false;
        bool complete = true;
        for (const platform::NamedKind& entry : *entries) {
            if (entry.kind == platform::FileKind::Directory) {
                std::string sub = folder + entry.name + "/";
                if (folders) out.push_back(sub);
                // The recursion comes before the && so that one failed branch does not skip the
                // rest: every readable subfolder is still collected, and false only marks the walk
                // incomplete.
                complete = Collect(sub, out, folders) && complete;
                if (Cancelled()) return false;
            } else {
                out.push_back(folder + entry.name);
            }
        }
        return complete;
    }

private:
    const DeletionHooks& hooks_;
};

// The root a destination-relative path is joined back to: "//" for a network source, "/"
// otherwise, so "home/u/a.txt" becomes "/home/u/a.txt".
std::string SourceRoot(const std::string& source) {
    return platform::IsNetworkPath(source) ? "//" : "/";
}

bool HomeIs(const std::string& realFolder) {
    const char* home = std::getenv("HOME");
    return home && *home && engine::ResolvedFolder(home) == realFolder;
}

}  // namespace

// The first failing check gives the message, so existence is tested last; sources that are not
// absolute take no part in the containment test.
std::string DestinationRefusal(const DeletionPattern& pattern) {
    const std::string& dest = pattern.destination;
    const std::string shown = platform::DisplayPath(dest);
    if (dest.empty() || dest.front() != platform::kSep)
        return "バックアップ先が絶対パスではないため、検索しません。\n" + shown;
    const std::string real = engine::ResolvedFolder(dest);
    if (platform::IsRoot(platform::WithoutTrailingSep(dest)) || real == "/")
        return "バックアップ先がルートフォルダのため、検索しません。\n" + shown;
    if (HomeIs(real)) return "バックアップ先がホームフォルダのため、検索しません。\n" + shown;
    for (const std::string& source : pattern.sources) {
        if (source.empty() || source.front() != platform::kSep) continue;
        // A source whose resolved path begins with the resolved destination, e.g. "/backup/data"
        // under "/backup", would have its files counted both as sources and as destination files.
        if (engine::ResolvedFolder(source).starts_with(real)) {
            return "バックアップ先の中にバックアップ元があるため、検索しません。\n" + shown + "\n" +
                   platform::DisplayPath(source);
        }
    }
    if (!platform::IsExistingFolder(dest))
        return "バックアップ先のフォルダが見つかりません。\n" + shown;
    return "";
}

UnneededSearch FindUnneededFiles(const DeletionPattern& pattern, const DeletionHooks& hooks) {
    UnneededSearch search;
    search.refusal = DestinationRefusal(pattern);
    if (!search.refusal.empty()) return search;
    const Walker walk(hooks);
    const std::string destRoot = platform::WithTrailingSep(pattern.destination);
    search.destinationRoot = destRoot;

    if (hooks.phase) hooks.phase(kCollectingSources);
    walk.Pump();
    std::vector<std::string> roots;
    std::unordered_set<std::string> sourceFiles;  // folded, so names match without regard to case
    std::vector<std::string> excluded;            // mapped places of skipped sources
    for (const std::string& source : pattern.sources) {
        // A root is pushed even for a source that is skipped below, so there is one root per
        // source.
        roots.push_back(SourceRoot(source));
        std::vector<std::string> entries;
        bool complete = true;
        auto info = platform::StatPath(source);
        // A regular file named with a trailing "/" falls through to the missing case.
        if (info && info->kind == platform::FileKind::Regular && !source.ends_with('/')) {
            entries.push_back(source);
        } else if (info && info->kind == platform::FileKind::Directory) {
            complete = walk.Collect(platform::WithTrailingSep(source), entries, false);
        } else {
            complete = false;
        }
        if (walk.Cancelled()) {
            search.cancelled = true;
            return search;
        }
        // Example: skipped source "/home/u/docs/" with root "/backup/" excludes the file
        // "/backup/home/u/docs" and everything below "/backup/home/u/docs/", so an unreadable
        // source never makes its backups look unneeded.
        if (!complete) {
            search.skippedSources.push_back(source);
            const std::string mapped = destRoot + platform::StripRoot(source);
            excluded.push_back(platform::WithoutTrailingSep(mapped));
            excluded.push_back(platform::WithTrailingSep(mapped));
            continue;
        }
        for (const std::string& entry : entries)
            sourceFiles.insert(engine::FoldCase(entry));
    }

    if (hooks.phase) hooks.phase(kCollectingDestination);
    walk.Pump();
    std::vector<std::string> destFiles;
    // An unreadable destination folder only marks the result; the files that were read are still
    // searched.
    search.destinationIncomplete = !walk.Collect(destRoot, destFiles, false);
    if (walk.Cancelled()) {
        search.cancelled = true;
        return search;
    }

    if (hooks.phase) hooks.phase(kSearching);
    if (hooks.detail) hooks.detail("");
    walk.Pump();
    std::sort(destFiles.begin(), destFiles.end(), platform::NameLess);
    if (hooks.progressMaximum) hooks.progressMaximum(static_cast<int>(destFiles.size()));
    int position = 0;
    for (const std::string& dest : destFiles) {
        if (hooks.progress) hooks.progress(++position);
        const bool skipped = std::any_of(excluded.begin(), excluded.end(), [&](const auto& place) {
            return place.ends_with('/') ? dest.starts_with(place) : dest == place;
        });
        if (skipped) continue;
        const std::string relative = dest.substr(destRoot.size());
        bool needed = false, unmatched = false;
        for (const std::string& root : roots) {
            const std::string candidate = root + relative;
            if (sourceFiles.count(engine::FoldCase(candidate))) {
                needed = true;
                break;
            }
            // A destination file in the place of a source folder says nothing for this root.
            if (!platform::IsExistingFolder(candidate)) unmatched = true;
        }
        if (needed || !unmatched) continue;
        auto info = platform::StatPath(dest);
        // Anything that is not a regular file when stated, or has vanished since the walk, is left
        // out.
        if (!info || info->kind != platform::FileKind::Regular) continue;
        search.files.push_back(
            {dest, info->size, info->mtime.tv_sec, engine::IsGenerationFileName(dest)});
        walk.Pump();
        if (walk.Cancelled()) {
            // Files found before the cancel are dropped too, so a cancel never yields a partial
            // list.
            search.files.clear();
            search.cancelled = true;
            return search;
        }
    }
    return search;
}

}  // namespace hx::tools
