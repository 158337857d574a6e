#pragma once

#include <string>
#include <vector>

#include "engine/ProtectedPaths.h"

// The rules that keep a sync from deleting or moving what it must not. Paths are
// "/"-separated; folders in the sync list end in "/".
namespace hx::engine {

class SyncGuard {
public:
    // A protected path that lies inside the root.
    using KeptPath = ProtectedPlace;

    // `destRoot` "/"-terminated; `generationFolder` and `moveFolder` may be empty.
    SyncGuard(const std::string& destRoot, const std::string& generationFolder,
              const std::string& moveFolder, const ProtectedPaths& kept = {});
    // The same with the run's protected paths resolved once for the run (ResolveProtectedPaths)
    // and the item's own source: an item resolves only its own, so a pattern of many rows does
    // not resolve every row once for each.
    SyncGuard(const std::string& destRoot, const std::string& generationFolder,
              const std::string& moveFolder, const std::string& itemSource,
              const std::vector<ProtectedPlace>& runPlaces);

    // Whether the sync may act on a listed destination path at all: it lies below the root
    // (no ".." climbs out of it), is not a generation file ("name.$[n]": it never has a
    // source of its own), and lies neither in the generation folder, nor where that folder
    // keeps the generations of the root's files, nor in the move folder (each where it lies
    // inside the root).
    bool MayTouch(const std::string& entry) const;

    // Checked right before a deletion: the folder holding `entry` still resolves to a place
    // below the root, so a folder that became a symlink since the listing cannot lead the
    // deletion elsewhere.
    bool StillInside(const std::string& entry) const;

    // The protected path that a listed destination path is, lies beneath or holds; nullptr
    // when there is none. A protected path that holds the root protects nothing here: the
    // root's contents are then the copies the user asked for (a destination inside a source
    // folder, whose walk passes over it, is synced as any other). One that is the root keeps
    // all of it.
    const KeptPath* ProtectedBy(const std::string& entry) const;

    // Tells the guard of a folder of the listing ("/"-terminated) and what it was found to be:
    // when that is a protected folder (`runPlace`, or the item's own source), the folder and
    // everything beneath it are protected as that folder is, whatever path the listing took
    // to it (a bind mount, say).
    void NoteListedFolder(const std::string& folder, const platform::FolderIdentity& identity,
                          const ProtectedPlace* runPlace);

private:
    // Keeps the places that lie inside the root; an earlier place that leads to the same
    // folder wins (sources come first, so such an entry names the source).
    void Keep(const std::vector<ProtectedPlace>& places);
    // The listed path with the root's symlinks resolved; "" when it leaves the root.
    std::string RealPathOf(const std::string& entry) const;

    std::string root_;                    // as given
    std::string realRoot_;                // symlinks resolved, "/"-terminated
    std::vector<std::string> protected_;  // symlinks resolved, "/"-terminated
    std::vector<KeptPath> kept_;
    std::vector<ProtectedPlace> ownSource_;  // the item's own source, resolved
    // Listed folders that are protected folders reached by another path, with the place.
    std::vector<std::pair<std::string, KeptPath>> aliases_;
};

// The protected paths with their symlinks resolved, sources first; relative paths are left out.
std::vector<ProtectedPlace> ResolveProtectedPaths(const ProtectedPaths& paths);

// Why orphaned files cannot be moved into `moveFolder`, or "" when they can. Refused: no
// folder, a relative folder, and a folder that would put the moved files inside the
// destination root (a folder inside the root, or the file system root, which maps each file
// onto itself), where the next sync would take them for orphans again.
std::string MoveFolderRefusal(const std::string& moveFolder, const std::string& destRoot);

// The folder with symlinks resolved as far as it exists and "." and ".." removed,
// "/"-terminated.
std::string ResolvedFolder(const std::string& folder);

}  // namespace hx::engine
