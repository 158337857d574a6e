#include "engine/copy/FolderModes.h"

#include "engine/copy/WriteRoot.h"
#include "platform/FolderMode.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

constexpr std::uint32_t kOwnerAll = 0700;
// The permission bits and the sticky bit: a folder all may write into (such as /tmp in the
// keep-tree layout) must not let them remove each other's copies.
constexpr std::uint32_t kKeptBits = 01777;

std::string LevelAbove(const std::string& folder) {
    return platform::ParentWithSep(platform::WithoutTrailingSep(folder));
}

}  // namespace

void GiveFolderMode(const CopyRoots& roots, const std::string& source, const std::string& dest) {
    const std::string folder = platform::WithTrailingSep(dest);
    const std::string root = WriteRootFor(roots, folder);
    if (root.empty()) return;
    auto mode = platform::FolderModeOf(source);
    if (!mode) return;
    (void)platform::SetFolderModeBeneath(root, folder, (*mode & kKeptBits) | kOwnerAll);
}

void GiveFolderModesUp(const CopyRoots& roots, const std::string& source, const std::string& dest) {
    std::string from = platform::WithTrailingSep(source);
    std::string to = platform::WithTrailingSep(dest);
    while (!WriteRootFor(roots, to).empty()) {
        GiveFolderMode(roots, from, to);
        const std::string above = LevelAbove(from);
        if (above.empty() || above == from) return;
        from = above;
        to = LevelAbove(to);
    }
}

void GiveFolderModes(const CopyRoots& roots, const UpdateList& list) {
    if (list.empty()) return;
    // Pairs are listed before their content: from the end, every folder comes after the
    // folders inside it.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list.IsFolder(i)) GiveFolderMode(roots, list.SourcePath(i), list.DestPath(i));
    }
    GiveFolderModesUp(roots, list.FolderSource(0), list.FolderDest(0));
}

}  // namespace hx::engine
