#pragma once

#include <string>
#include <vector>

#include "common/pattern/PatternDate.h"

// The per-pattern options, named by what they mean. A group of radio buttons is one number:
// which button is on (1 for the first), 0 when none is (a pattern file can leave a group so).
// The initialisers are the values of a new pattern.
namespace hx::common {

// A row of the excluded folder list.
struct ExclusionRow {
    bool checked = true;  // the exclusion applies
    std::string path;
    bool operator==(const ExclusionRow&) const = default;
};

struct PatternOptionValues {
    // Copy.
    bool subfolders = true;                    // copy subfolders too
    bool noNewFiles = false;                   // do not copy new files
    bool overwriteIgnoringAttributes = false;  // overwrite read-only copies too
    int compareRule = 2;  // 1 unconditional, 2 time, 3 size, 4 time and size, 5 archive bit
    bool attributeChangesCount = false;     // attribute changes count as changes
    bool clearArchiveBit = false;           // clear the source's archive bit after copying
    int nameCase = 1;                       // 1 keep, 2 lower case, 3 upper case
    bool sync = false;                      // sync with the source
    bool askBeforeDelete = true;            // ask before each sync deletion
    bool removeOrphanFolders = false;       // sync: remove folders whose source is gone
    bool deleteIgnoringAttributes = false;  // sync: delete read-only files too
    bool emptyFolders = true;               // copy empty folders too
    bool keepTree = true;                   // keep the source folder tree
    bool moveOrphans = false;               // sync: move orphaned files instead of deleting them
    std::string moveFolder;                 // where orphaned files are moved

    // Attribute conversion.
    bool convertAttributes = false;  // convert attributes while copying
    bool convertReadOnly = false;
    bool convertArchive = false;
    bool convertHidden = false;
    bool convertSystem = false;
    bool convertCompressed = false;

    // Generations.
    bool generations = false;      // keep generations
    std::string generationFolder;  // where generations go; empty: beside the file
    int generationCount = 5;       // 1 to 999
    int generationLimit = 1;       // all slots taken: 1 keep none, 2 overwrite the oldest
    bool compressGenerations = false;

    // Exclusions.
    std::string excludedExtensions;         // comma-separated
    std::string nameMasks;                  // comma-separated
    std::vector<ExclusionRow> exclusions;   // excluded folders
    bool exclusionsWithSubfolders = false;  // exclude below excluded folders too
    bool sizeExclusion = false;
    std::string sizeExclusionKb = "0";  // kilobytes, as typed
    int sizeMode = 1;                   // 1 excludes at least the size, 2 less than it
    bool dateExclusion = false;
    LocalDateTime exclusionDate;
    int dateDirection = 1;  // 1 excludes files dated on or after the date, 2 before it
    bool attributeExclusion = false;
    bool excludeReadOnly = false;
    bool excludeArchive = false;
    bool excludeHidden = false;
    bool excludeSystem = false;
    bool excludeCompressed = false;

    // Other.
    bool timeTolerance = false;     // time tolerance between file systems
    int toleranceUnits = 3;         // 1 to 9
    int pauseMs = 0;                // pause after each copied file, 0 to 1000 ms
    bool checkVolumeLabel = false;  // compare the destination's volume label
    std::string volumeLabel;
    std::string memo;  // the user's note

    // The compare mode handed to the engine: 1 to 5, 2 when no button is on.
    int CompareMode() const { return compareRule == 0 ? 2 : compareRule; }

    bool operator==(const PatternOptionValues&) const = default;
};

// The options of a new pattern, its date today at 0:00:00. (`ResetPatternOptions`; with the
// setting to carry options over to new patterns on, the caller keeps what it has instead.)
PatternOptionValues ResetPatternOptions(const LocalDateTime& today);

// The starting point of a pattern read: as ResetPatternOptions, but the archive-bit compare
// rule, the archive-bit clearing, the compression of generations and the tolerance keep their
// values from `shown`. (`ResetOptionsForLoad`)
PatternOptionValues ResetOptionsForLoad(const PatternOptionValues& shown,
                                        const LocalDateTime& today);

}  // namespace hx::common
