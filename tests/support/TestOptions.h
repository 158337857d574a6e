/*
 * Lets a test drive the engine's pattern options from a plain struct. TestOptions holds one public
 * field per option, and TestOptionsReader implements engine::PatternOptions by reading those
 * fields through a reference on every call. Nothing is cached, so a change made between or during
 * engine calls is seen by the next getter call. The TestOptions must outlive every reader built
 * over it.
 */
#pragma once

#include "engine/PatternOptions.h"

namespace hx::test {

// Pattern options as plain fields a test can change at any moment, even in the middle of a
// run (the engine reads them live through `TestOptionsReader`).
struct TestOptions {
    // Every switch starts off except convertArchive, timeTolerance, generationsKeepNone and
    // excludeFromDate, which start on. A test sets only what it needs to differ.
    bool sync = false;
    bool keepTree = false;
    bool emptyFolders = false;
    bool askBeforeDelete = false;
    bool removeOrphanFolders = false;
    bool deleteIgnoringAttributes = false;
    bool moveOrphans = false;
    // Empty unless a test sets it. moveFolder() hands back a copy of the text as it is at the time
    // of the call.
    std::string moveFolder;
    bool convertAttributes = false;
    bool convertReadOnly = false;
    bool convertArchive = true;
    bool convertHidden = false;
    bool convertSystem = false;
    bool convertCompressed = false;
    bool attributeChangesCount = false;
    bool timeTolerance = true;
    int toleranceUnits = 2;
    bool generationsKeepNone = true;
    bool generationsOverwriteOldest = false;
    bool compressGenerations = false;
    bool compareArchiveBit = false;
    bool clearArchiveBit = false;
    std::string nameMasks;
    bool dateExclusion = false;
    bool excludeFromDate = true;
    bool excludeBeforeDate = false;
    std::time_t exclusionDate = 0;
    bool attributeExclusion = false;
    bool excludeReadOnly = false;
    bool excludeArchive = false;
    bool excludeHidden = false;
    bool excludeSystem = false;
    bool excludeCompressed = false;
};

// The engine's view of a `TestOptions`: every getter reads its field at the moment of the call.
class TestOptionsReader : public engine::PatternOptions {
public:
    // Only a reference is stored, so a reader built over a temporary TestOptions is left dangling
    // once that temporary is gone.
    explicit TestOptionsReader(const TestOptions& values) : values_(values) {}
    // Copying is deleted, so each reader stays bound to the one TestOptions it was built over.
    TestOptionsReader(const TestOptionsReader&) = delete;
    TestOptionsReader& operator=(const TestOptionsReader&) = delete;

    // Each getter reads its field on every call. Flipping sync in the test's own struct mid-run
    // changes what the engine sees on its next query.
    bool sync() const override { return values_.sync; }
    bool keepTree() const override { return values_.keepTree; }
    bool emptyFolders() const override { return values_.emptyFolders; }
    bool askBeforeDelete() const override { return values_.askBeforeDelete; }
    bool removeOrphanFolders() const override { return values_.removeOrphanFolders; }
    bool deleteIgnoringAttributes() const override { return values_.deleteIgnoringAttributes; }
    bool moveOrphans() const override { return values_.moveOrphans; }
    // String getters return by value, so the engine gets a snapshot that later edits to the field
    // do not touch.
    std::string moveFolder() const override { return values_.moveFolder; }
    bool convertAttributes() const override { return values_.convertAttributes; }
    bool convertReadOnly() const override { return values_.convertReadOnly; }
    bool convertArchive() const override { return values_.convertArchive; }
    bool convertHidden() const override { return values_.convertHidden; }
    bool convertSystem() const override { return values_.convertSystem; }
    bool convertCompressed() const override { return values_.convertCompressed; }
    bool attributeChangesCount() const override { return values_.attributeChangesCount; }
    bool timeTolerance() const override { return values_.timeTolerance; }
    int toleranceUnits() const override { return values_.toleranceUnits; }
    bool generationsKeepNone() const override { return values_.generationsKeepNone; }
    bool generationsOverwriteOldest() const override { return values_.generationsOverwriteOldest; }
    bool compressGenerations() const override { return values_.compressGenerations; }
    bool compareArchiveBit() const override { return values_.compareArchiveBit; }
    bool clearArchiveBit() const override { return values_.clearArchiveBit; }
    std::string nameMasks() const override { return values_.nameMasks; }
    bool dateExclusion() const override { return values_.dateExclusion; }
    bool excludeFromDate() const override { return values_.excludeFromDate; }
    bool excludeBeforeDate() const override { return values_.excludeBeforeDate; }
    std::time_t exclusionDate() const override { return values_.exclusionDate; }
    bool attributeExclusion() const override { return values_.attributeExclusion; }
    bool excludeReadOnly() const override { return values_.excludeReadOnly; }
    bool excludeArchive() const override { return values_.excludeArchive; }
    bool excludeHidden() const override { return values_.excludeHidden; }
    bool excludeSystem() const override { return values_.excludeSystem; }
    bool excludeCompressed() const override { return values_.excludeCompressed; }

private:
    // A const reference: the reader can never change the options; only the test that owns the
    // struct can.
    const TestOptions& values_;
};

}  // namespace hx::test
