#pragma once

#include <ctime>
#include <string>

namespace hx::engine {

// The pattern options the engine reads itself. Each getter reads the live value, so a change
// made during a run applies from the next file.
class PatternOptions {
public:
    virtual ~PatternOptions() = default;

    virtual bool sync() const = 0;                      // sync with the source
    virtual bool keepTree() const = 0;                  // keep the source folder tree
    virtual bool emptyFolders() const = 0;              // copy empty folders too
    virtual bool askBeforeDelete() const = 0;           // ask before each sync deletion
    virtual bool removeOrphanFolders() const = 0;       // sync: remove folders whose source is gone
    virtual bool deleteIgnoringAttributes() const = 0;  // sync: delete read-only files too
    virtual bool moveOrphans() const = 0;  // sync: move orphaned files instead of deleting them
    virtual std::string moveFolder() const = 0;  // where orphaned files are moved

    virtual bool convertAttributes() const = 0;  // convert attributes while copying
    virtual bool convertReadOnly() const = 0;    // under conversion: read-only
    virtual bool convertArchive() const = 0;     // under conversion: archive
    virtual bool convertHidden() const = 0;      // under conversion: hidden
    virtual bool convertSystem() const = 0;      // under conversion: system
    virtual bool convertCompressed() const = 0;  // under conversion: force compression

    virtual bool attributeChangesCount() const = 0;  // attribute changes count as changes
    virtual bool timeTolerance() const = 0;          // apply the time tolerance
    virtual int toleranceUnits() const = 0;          // the tolerance, 1 to 9

    virtual bool generationsKeepNone() const = 0;         // all generation slots taken: keep none
    virtual bool generationsOverwriteOldest() const = 0;  // all taken: overwrite the oldest
    virtual bool compressGenerations() const = 0;         // compress generation copies

    virtual bool compareArchiveBit() const = 0;  // compare by archive bit
    virtual bool clearArchiveBit() const = 0;    // clear the source's archive bit after copy

    virtual std::string nameMasks() const = 0;      // comma-separated masks of excluded names
    virtual bool dateExclusion() const = 0;         // date exclusion on
    virtual bool excludeFromDate() const = 0;       // exclude files dated at or after the date
    virtual bool excludeBeforeDate() const = 0;     // exclude files dated before the date
    virtual std::time_t exclusionDate() const = 0;  // the date of the date exclusion

    virtual bool attributeExclusion() const = 0;  // attribute exclusion on
    virtual bool excludeReadOnly() const = 0;
    virtual bool excludeArchive() const = 0;
    virtual bool excludeHidden() const = 0;
    virtual bool excludeSystem() const = 0;
    virtual bool excludeCompressed() const = 0;
};

}  // namespace hx::engine
