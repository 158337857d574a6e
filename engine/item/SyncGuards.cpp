/*
 * SyncGuard decides which destination entries a sync may touch or must pass over. Its constructor
 * resolves the root once into `realRoot_`. It also collects the generation and move folders that
 * lie strictly inside the root into `protected_`. Protected places (the item's source, the run's
 * sources and own files) whose resolved forms lie under the real root go into `kept_`. MayTouch
 * and ProtectedBy map a listed entry to a real path by swapping the lexical root for `realRoot_`
 * and normalizing the rest, without resolving links below the root. NoteListedFolder, called while
 * listing, adds `aliases_` for folders whose device and inode match a protected place, and
 * StillInside re-checks with realpath just before acting.
 */
#include "engine/item/SyncGuards.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/generations/GenerationNames.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

namespace fs = std::filesystem;

// `folder` must be "/"-terminated, or "/a/bc" would count as within "/a/b". Example: path "/d/gen"
// becomes "/d/gen/", which starts with folder "/d/gen/", so the result is true.
bool IsWithin(const std::string& path, const std::string& folder) {
    return platform::WithTrailingSep(path).starts_with(folder);
}

// A path below a root with "." and ".." worked out; "" when it climbs above the root.
std::string NormalRelative(const std::string& relative) {
    // The fast path skips normalizing: "a/b.txt" is returned as it is, and "" (the root itself)
    // stays "". "a/../../x" normalizes to a path that climbs above the root, so the result is "".
    const bool plain = relative.find("..") == std::string::npos &&
                       relative.find("./") == std::string::npos &&
                       relative.find("//") == std::string::npos && relative != ".";
    if (plain) return relative;
    const std::string normal = platform::LexicallyNormal(relative);
    if (normal == "." || normal == ".." || normal.starts_with("../")) return "";
    return normal;
}

std::string LexicalFolder(const std::string& folder) {
    return platform::WithTrailingSep(platform::LexicallyNormal(folder));
}

// The places the listing can meet a protected path at: where it leads, and, when its name is a
// symlink, the link itself.
std::vector<std::string> FormsOf(const std::string& path) {
    // The first form resolves every link. The second resolves only the parent and keeps the last
    // name, so a protected path that is itself a symlink is also met where the link stands. When
    // both forms agree, only one is kept; a path with no last name (the root "/") has only the
    // resolved form.
    std::vector<std::string> forms{ResolvedFolder(path)};
    const std::string named = platform::WithoutTrailingSep(LexicalFolder(path));
    const std::string name = platform::FileNameOf(named);
    if (name.empty()) return forms;
    std::string atName = ResolvedFolder(platform::ParentWithSep(named)) + name + platform::kSep;
    if (atName != forms.front()) forms.push_back(std::move(atName));
    return forms;
}

}  // namespace

// weakly_canonical resolves links along the part that exists and leaves the rest lexical. On error
// the purely lexical form is used; either way the result is "/"-terminated.
std::string ResolvedFolder(const std::string& folder) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::path(folder), error);
    if (error) return LexicalFolder(folder);
    return LexicalFolder(resolved.string());
}

SyncGuard::SyncGuard(const std::string& destRoot, const std::string& generationFolder,
                     const std::string& moveFolder, const ProtectedPaths& kept)
    : SyncGuard(destRoot, generationFolder, moveFolder, "", ResolveProtectedPaths(kept)) {}

SyncGuard::SyncGuard(const std::string& destRoot, const std::string& generationFolder,
                     const std::string& moveFolder, const std::string& itemSource,
                     const std::vector<ProtectedPlace>& runPlaces)
    : root_(destRoot), realRoot_(ResolvedFolder(destRoot)) {
    // Only what lies inside the root needs keeping out of the sync list; a folder that holds
    // the whole root must not switch the sync off (the move folder's own check reports it).
    std::vector<std::string> candidates;
    // Relative generation or move folders are ignored. The second candidate is the generation
    // folder with the real root's own path appended below it, where this root's generations go.
    if (!generationFolder.empty() && generationFolder.front() == platform::kSep) {
        const std::string folder = ResolvedFolder(generationFolder);
        candidates.push_back(folder);
        candidates.push_back(folder + platform::StripRoot(realRoot_));  // the root's generations
    }
    if (!moveFolder.empty() && moveFolder.front() == platform::kSep)
        candidates.push_back(ResolvedFolder(moveFolder));
    for (std::string& folder : candidates) {
        // The size test leaves out the root itself, and starts_with leaves out any folder outside
        // or above it.
        if (folder.size() > realRoot_.size() && folder.starts_with(realRoot_))
            protected_.push_back(std::move(folder));
    }
    if (!itemSource.empty()) {
        // The item's source is resolved here with its identity and kept in `ownSource_`, so
        // NoteListedFolder can match listed folders against it by device and inode.
        ownSource_ = ResolveProtectedPaths({{itemSource}, {}});
        Keep(ownSource_);
    }
    Keep(runPlaces);
}

void SyncGuard::Keep(const std::vector<ProtectedPlace>& places) {
    for (const ProtectedPlace& place : places) {
        std::vector<std::string> forms;
        for (const std::string& form : place.forms) {
            // Only forms under the real root can be met by the listing; a place with none is
            // dropped.
            if (form.starts_with(realRoot_)) forms.push_back(form);
        }
        if (forms.empty()) continue;
        // Places are deduplicated by their first form. Because the item's source is kept before
        // the run's places, its entry wins when both name the same folder.
        const bool known = std::any_of(kept_.begin(), kept_.end(), [&](const KeptPath& kept) {
            return kept.forms.front() == forms.front();
        });
        if (!known) kept_.push_back({place.shown, place.source, std::move(forms), place.identity});
    }
}

std::vector<ProtectedPlace> ResolveProtectedPaths(const ProtectedPaths& paths) {
    std::vector<ProtectedPlace> places;
    const auto add = [&places](const std::string& path, bool source) {
        // Empty or relative paths are skipped. The identity is filled in only when the path is an
        // existing folder.
        if (path.empty() || path.front() != platform::kSep) return;
        platform::FolderIdentity identity;
        if (const auto folder = platform::StatFolder(path))
            identity = {folder->device, folder->inode};
        places.push_back({path, source, FormsOf(path), identity});
    };
    for (const std::string& source : paths.sources)
        add(source, true);
    for (const std::string& own : paths.ownFiles)
        add(own, false);
    return places;
}

// Returns "" for an entry outside the root or one whose rest climbs above it; the root itself maps
// to `realRoot_`. Example: root "/mnt/b/" resolving to "/media/b/" turns entry "/mnt/b/x/y" into
// "/media/b/x/y".
std::string SyncGuard::RealPathOf(const std::string& entry) const {
    if (!entry.starts_with(root_)) return "";
    const std::string relative = NormalRelative(entry.substr(root_.size()));
    // An empty relative part with a longer entry means NormalRelative rejected it, for example
    // "../x" or ".".
    if (relative.empty() && entry.size() > root_.size()) return "";
    return realRoot_ + relative;
}

bool SyncGuard::MayTouch(const std::string& entry) const {
    // An entry as long as the root is the root itself, which is never touched.
    if (entry.size() == root_.size()) return false;
    const std::string real = RealPathOf(entry);
    if (real.empty()) return false;
    // A file carrying a generation name is never touched; folders are exempt from the name test.
    if (!entry.ends_with(platform::kSep) && IsGenerationFileName(entry)) return false;
    for (const std::string& folder : protected_) {
        if (IsWithin(real, folder)) return false;
    }
    return true;
}

const SyncGuard::KeptPath* SyncGuard::ProtectedBy(const std::string& entry) const {
    if (kept_.empty() && aliases_.empty()) return nullptr;
    if (!aliases_.empty()) {
        const std::string listed = platform::WithTrailingSep(entry);
        // Aliases are compared on the listed path, unresolved and in both directions: the entry
        // lies beneath the alias, or holds it.
        for (const auto& [folder, place] : aliases_) {
            if (listed.starts_with(folder) || folder.starts_with(listed)) return &place;
        }
    }
    const std::string real = RealPathOf(entry);
    if (real.empty()) return nullptr;
    const std::string path = platform::WithTrailingSep(real);
    // Both directions count: form "/d/src/" matches the entry "/d/src/a" beneath it and also
    // "/d/", which holds it.
    for (const KeptPath& kept : kept_) {
        for (const std::string& form : kept.forms) {
            if (path.starts_with(form) || form.starts_with(path)) return &kept;
        }
    }
    return nullptr;
}

void SyncGuard::NoteListedFolder(const std::string& folder,
                                 const platform::FolderIdentity& identity,
                                 const ProtectedPlace* runPlace) {
    // A listed folder without a known inode is not recorded.
    if (identity.inode == 0) return;
    if (runPlace == nullptr) {
        // With no run place given, the folder is matched against the item's own source by
        // identity, so that source reached under another path is still passed over; the last match
        // wins.
        for (const ProtectedPlace& own : ownSource_) {
            if (own.identity == identity) runPlace = &own;
        }
    }
    if (runPlace != nullptr) aliases_.emplace_back(platform::WithTrailingSep(folder), *runPlace);
}

// False when the parent cannot be resolved now. The comparison is against `realRoot_`, resolved
// when the guard was made.
bool SyncGuard::StillInside(const std::string& entry) const {
    const std::string parent = platform::ParentWithSep(platform::WithoutTrailingSep(entry));
    char* real = realpath(parent.c_str(), nullptr);
    if (!real) return false;
    const std::string folder = platform::WithTrailingSep(real);
    std::free(real);
    return folder.starts_with(realRoot_);
}

// Returns "" when the move folder is usable, otherwise the refusal line to write.
std::string MoveFolderRefusal(const std::string& moveFolder, const std::string& destRoot) {
    const std::string head = "ファイル移動を行いません（";
    if (moveFolder.empty()) return head + "移動先フォルダが指定されていません）";
    const std::string shown = "  " + platform::DisplayPath(moveFolder);
    if (moveFolder.front() != platform::kSep)
        return head + "移動先フォルダが絶対パスではありません）" + shown;
    // Every moved file lands at the move folder + its own path, so the root's own target
    // tells whether any of them would land inside the root.
    const std::string lexicalRoot = LexicalFolder(destRoot);
    const std::string realRoot = ResolvedFolder(destRoot);
    // Overlap is tested both lexically and resolved, so a link on either side cannot hide it.
    // Example: move folder "/d/m/" with root "/d/" gives "/d/m/d/", which lies in "/d/", so the
    // move is refused.
    const bool inside =
        IsWithin(LexicalFolder(moveFolder) + platform::StripRoot(lexicalRoot), lexicalRoot) ||
        IsWithin(ResolvedFolder(moveFolder) + platform::StripRoot(realRoot), realRoot);
    if (inside) return head + "移動先がバックアップ先の中になります）" + shown;
    return "";
}

}  // namespace hx::engine
