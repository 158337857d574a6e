#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/copy/CopyRoots.h"

// Creating the destination folders of a copy and giving them the metadata of their source
// folders. Folder paths here carry no trailing "/" unless stated; a folder beneath one of the
// `roots` is made and treated from its root down, without following a symlink.
namespace hx::engine {

// Makes sure the folder of `destFile` exists, then copies folder metadata from the folder of
// `sourceFile` (and its parent) onto the mapped destination folders. False when the folder is
// missing: a level that could not be made gets one error line naming it, and is not tried
// again for the files beneath it (until ForgetUnmadeFolders).
bool EnsureDestFolders(Engine& engine, const CopyRoots& roots, const std::string& destFile,
                       const std::string& sourceFile);

// Whether `path` lies beneath a folder that could not be made: a copy there cannot be made
// and its failure has been told once already.
bool LiesInUnmadeFolder(Engine& engine, const std::string& path);

// Lets an item or a restore try every folder again.
void ForgetUnmadeFolders(Engine& engine);

// Creates every missing level of `dest`, pairing the deepest with `source` and every higher
// level with `source`'s parent. Ok when nothing is missing any more; otherwise why a level
// could not be made.
Status ForceDestFolders(Engine& engine, const CopyRoots& roots, const std::string& dest,
                        const std::string& source);

// The pane line of a created folder.
void WriteFolderLine(Engine& engine, const std::string& text);

// Creates one folder; a created folder gets a pane line. True when it was created, false when
// a folder was there already. A folder beneath a write root is made private (0700) and gets
// its own mode only once its content is written (GiveFolderModes).
Result<bool> CreateDestFolder(Engine& engine, const CopyRoots& roots, const std::string& dest,
                              const std::string& source);

// Copies folder metadata level by level from the top down; at most two source folders (the
// parent, then the file's own) are treated.
void CopyFolderInfoChain(Engine& engine, const CopyRoots& roots, const std::string& dest,
                         const std::string& source);

// Copies the metadata of `source` onto its place under the destination root of `roots` in
// the keep-source-tree layout, unless that folder was the last one treated.
void CopyFolderInfo(Engine& engine, const CopyRoots& roots, const std::string& source);

// Attributes, times and compression of folder `source` onto folder `dest` (both "/"-terminated).
void CopyFolderAttrAndTimes(const std::string& source, const std::string& dest);

}  // namespace hx::engine
