#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/filters/Exclusions.h"

// The tests that decide whether a source file the update list selected is really copied.
// Each gives true when the file passes (is not excluded).
namespace hx::engine {

// Extensions ("." + extension) of `extensions`, tried in order. The file's extension is
// compared with the first entry as written, then in upper case, then in lower case; the
// lower-case form is carried on, so later entries are compared with the upper-case and
// lower-case forms only. An empty list lets every file pass.
bool PassesExtFilter(const std::string& file, const std::vector<std::string>& extensions);

// The name masks (`nameMasks`), split at every "," and used as they stand (no blanks trimmed; an
// empty mask matches nothing). The file is excluded when its name matches one of them. A
// malformed mask anywhere in the text lets every file pass.
bool PassesExcludeMask(Engine& engine, const std::string& file);

// Excluded by a checked row of `exclusions` whose path is the file's folder (letter case
// counts), the file itself (in either letter case), or, with `withSubfolders`, a folder above
// the file's folder (letter case counts). A folder row covers only its own tree: "/data" never
// excludes "/database". A source folder pair ("/src/sub/") is tested as the folder itself.
bool PassesExcludeList(const std::string& file, const Exclusions& exclusions);

// Size (with `sizeSwitch`: sizeMode 1 excludes at least sizeKB KiB, 2 excludes less), date
// (`dateExclusion`: at or after the date with `excludeFromDate`, else before it) and
// attributes (`attributeExclusion`, each attribute with its own switch). A file that cannot be
// found passes the size test and has no date (older than any date) and no attributes. A time
// before 1980 or after 2107 counts as the first or the last moment a packed time holds.
bool PassesInfoFilter(Engine& engine, const std::string& file, bool sizeSwitch, std::int64_t sizeKB,
                      int sizeMode);

// All four in the item backup's order, the first failing one deciding: with an extension
// list extension, mask, list, information; without one (`extensions` null) list, mask,
// information.
bool PassesAllFilters(Engine& engine, const std::string& file,
                      const std::vector<std::string>* extensions, const Exclusions& exclusions,
                      bool sizeSwitch, std::int64_t sizeKB, int sizeMode);

}  // namespace hx::engine
