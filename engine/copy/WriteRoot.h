#pragma once

#include <cstdint>
#include <string>

#include "engine/copy/CopyRoots.h"
#include "platform/Result.h"

namespace hx::engine {

// The root below which a write to `target` must stay: the destination root or the generation
// folder of `roots` (the longer when both hold it), by their text; "" for a target outside
// both, such as the move folder, which the user names outside the tree, and for the roots
// themselves.
std::string WriteRootFor(const CopyRoots& roots, const std::string& target);

// Whether the folder `folder` is reached from its write root without a symlink on the way
// (true for a folder outside every root). Folder metadata is only written where this holds.
bool IsReachedBeneath(const CopyRoots& roots, const std::string& folder);

// Whether the folder `folder` exists as a real folder of the tree: reached from its write root
// without a symlink on the way, or (outside every root) found as named.
bool IsFolderOfTheTree(const CopyRoots& roots, const std::string& folder);

// platform::SetAttributes and platform::GiveArchiveOnly on the file `path`, reached from its
// write root without following a symlink, the file's own name included (ELOOP): a link
// planted in the tree never leads the change to a file outside it. Outside every root, `path`
// is taken as named, a symlink at its own name still left alone.
Status SetAttributesBeneath(const CopyRoots& roots, const std::string& path, std::uint32_t word);
Status GiveArchiveOnlyBeneath(const CopyRoots& roots, const std::string& path);

}  // namespace hx::engine
