/*
 * Finds the root under which a path is written and makes changes there without passing through a
 * symlink. WriteRootFor picks the root by plain text prefix. The folder tests and the attribute
 * changes use that root to open the parent beneath it. A path under no root is handled by its
 * plain name instead.
 */
#include "engine/copy/WriteRoot.h"

#include <cerrno>

#include "platform/Attributes.h"
#include "platform/BeneathFolder.h"
#include "platform/FileInfo.h"
#include "platform/Paths.h"

namespace hx::engine {

// The text must be longer than the root with its separator, so a root itself yields "". With
// destRoot "/b" and generationRoot "/b/g", the target "/b/g/x" yields "/b/g/", the longer match.
std::string WriteRootFor(const CopyRoots& roots, const std::string& target) {
    std::string best;
    for (const std::string* root : {&roots.destRoot, &roots.generationRoot}) {
        // An unset root, and the file system root, never bound a write.
        if (root->empty() || platform::IsRoot(*root)) continue;
        const std::string folder = platform::WithTrailingSep(*root);
        // The root itself, and what lies above it, is made as named.
        if (target.size() > folder.size() && target.starts_with(folder) &&
            folder.size() > best.size()) {
            best = folder;
        }
    }
    return best;
}

bool IsReachedBeneath(const CopyRoots& roots, const std::string& folder) {
    // The separator is added so that a folder equal to a root counts as outside it and passes.
    const std::string root = WriteRootFor(roots, platform::WithTrailingSep(folder));
    return root.empty() || platform::BeneathFolder::Open(root, folder).ok();
}

bool IsFolderOfTheTree(const CopyRoots& roots, const std::string& folder) {
    const std::string root = WriteRootFor(roots, platform::WithTrailingSep(folder));
    if (root.empty()) return platform::IsExistingFolder(folder);
    return platform::BeneathFolder::Open(root, folder).ok();
}

namespace {

template <typename AtFolder, typename AsNamed>
Status ChangeBeneath(const CopyRoots& roots, const std::string& path, const AtFolder& atFolder,
                     const AsNamed& asNamed) {
    // Inside a root, the parent is opened beneath it and the change is made by name relative to
    // that descriptor. Outside every root, the entry is looked at first and a symlink is refused
    // with ELOOP.
    const std::string root = WriteRootFor(roots, path);
    if (root.empty()) {
        auto entry = platform::StatEntry(path);
        if (!entry) return entry.status();
        return entry->isSymlink ? Status::Error(ELOOP) : asNamed();
    }
    auto folder = platform::BeneathFolder::Open(root, platform::ParentWithSep(path));
    if (!folder) return folder.status();
    return atFolder(folder->Fd(), platform::FileNameOf(path));
}

}  // namespace

Status SetAttributesBeneath(const CopyRoots& roots, const std::string& path, std::uint32_t word) {
    return ChangeBeneath(
        roots, path,
        [&](int fd, const std::string& name) { return platform::SetAttributesAt(fd, name, word); },
        [&] { return platform::SetAttributes(path, word); });
}

Status GiveArchiveOnlyBeneath(const CopyRoots& roots, const std::string& path) {
    return ChangeBeneath(
        roots, path,
        [](int fd, const std::string& name) { return platform::GiveArchiveOnlyAt(fd, name); },
        [&] { return platform::GiveArchiveOnly(path); });
}

}  // namespace hx::engine
