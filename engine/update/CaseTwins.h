#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/DirectoryWalk.h"

// Names of one source folder that differ only in letter case ("Readme.txt" and "README.txt",
// folders "Dir/" and "DIR/"), on a destination that does not tell letter case apart (a FAT or
// exFAT disk, most shares): there their copies are one file or folder, so only one of them can
// be backed up. Which one is decided afresh by every run, and comes out the same each time.
namespace hx::engine {

// Whether the destination root `root` ("/"-terminated) does not tell letter case apart. Tried
// once a run for each root; a root still to be made is tried by the nearest folder above it,
// where it will be made. One that cannot be tried counts as telling case apart (its copies
// fail anyway).
bool IgnoresLetterCaseAt(Engine& engine, const std::string& root);

// The line of a source that is not backed up for such a name.
std::string CaseTwinRefusalText(const std::string& source);

// For the entries of source folder `source` ("/"-terminated), copied as `copyNames` ("" for a
// folder, which keeps its name) into `destFolder` beneath `root`: which are not backed up, each
// with its line. Folders count with `subfolders`, where `enter` says the walk goes into them,
// and one not backed up is taken out of `enter`. Of names alike without regard to case the one is
// kept whose copy the destination holds under that very name, else the first in listing order: a
// run never writes over the copy of the name an earlier run kept. Empty where nothing is refused,
// and at once where the root tells case apart.
std::vector<bool> SetAsideCaseTwins(Engine& engine, const std::string& root,
                                    const std::string& source, const std::string& destFolder,
                                    const std::vector<platform::DirEntry>& entries,
                                    const std::vector<std::string>& copyNames, bool subfolders,
                                    std::vector<bool>& enter);

}  // namespace hx::engine
