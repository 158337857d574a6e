/*
 * Checks that ItemArguments turns a pattern's options, a destination, one source row, an item
 * index, a key and a last flag into engine::BackupItemArgs, both when every value is well formed
 * and when odd values fall back to engine defaults.
 */
#include "mainwin/run/ItemArguments.h"

#include <gtest/gtest.h>

namespace hx::mainwin::run {
namespace {

TEST(ItemArguments, ThePatternAndTheRowBecomeTheEngineArguments) {
    common::PatternOptionValues options;
    options.subfolders = false;
    options.noNewFiles = true;
    options.overwriteIgnoringAttributes = true;
    options.compareRule = 4;
    options.nameCase = 3;
    options.generations = true;
    options.generationFolder = "/gen";
    options.generationCount = 12;
    options.excludedExtensions = "tmp,bak";
    options.exclusions = {{true, "/src/a"}, {false, "/src/b"}};
    options.exclusionsWithSubfolders = true;
    options.sizeExclusion = true;
    options.sizeExclusionKb = "250";
    options.sizeMode = 2;
    options.pauseMs = 40;
    common::SourceItemRow row;
    row.path = "/src/";
    row.cryptOn = true;
    row.cryptMode = 2;
    // Must not reach the engine: the key checked below is the "KEY" argument, not this field.
    row.primaryKey = "not handed on";

    const engine::BackupItemArgs args = ItemArguments(options, "/dst", row, 3, "KEY", false);

    EXPECT_EQ(args.sourcePath, "/src/");
    EXPECT_EQ(args.destinationPath, "/dst");
    EXPECT_EQ(args.generationFolder, "/gen");
    // Each comma-separated extension gains a leading dot: "tmp,bak" gives ".tmp" and ".bak".
    EXPECT_EQ(args.extensionList, (std::vector<std::string>{".tmp", ".bak"}));
    const engine::Exclusions exclusions{true, {{true, "/src/a"}, {false, "/src/b"}}};
    EXPECT_EQ(args.exclusions, exclusions);
    EXPECT_FALSE(args.subfolders);
    EXPECT_TRUE(args.generations);
    EXPECT_TRUE(args.noNewFiles);
    EXPECT_TRUE(args.retry);
    EXPECT_EQ(args.delay, 40);
    EXPECT_EQ(args.compareMode, 4);
    EXPECT_EQ(args.nameCase, 3);
    EXPECT_EQ(args.generationCount, 12);
    EXPECT_TRUE(args.sizeExclusion);
    EXPECT_EQ(args.size, 250);
    EXPECT_EQ(args.sizeMode, 2);
    // The last argument, false here, shows up as simpleLogView.
    EXPECT_FALSE(args.simpleLogView);
    EXPECT_EQ(args.itemIndex, 3);
    EXPECT_TRUE(args.encryption.on);
    EXPECT_EQ(args.encryption.mode, 2);
    EXPECT_EQ(args.encryption.key, "KEY");
}

// A destination loses every trailing slash except a lone root slash. A size text that is empty,
// has more than nine characters or holds any non-digit falls back to 1000. compareRule 0 becomes 2
// and nameCase 0 becomes 1.
TEST(ItemArguments, OddValuesBecomeTheEngineDefaults) {
    struct Case {
        const char* destination;
        const char* sizeText;
        int compareRule, nameCase;
        const char* wantDestination;
        std::int64_t wantSize;
        int wantCompare, wantNameCase;
    };
    // Fields in order: destination, size text, compare rule, name case, then the expected
    // destination, size, compare mode and name case.
    const Case cases[] = {
        {"/dst/", "0", 1, 1, "/dst", 0, 1, 1},                   // one trailing "/" goes
        {"/dst//", "123456789", 5, 2, "/dst", 123456789, 5, 2},  // every trailing "/" goes
        {"/", "", 0, 0, "/", 1000, 2, 1},                        // the root stays; no button on
        {"//", "1234567890", 2, 1, "/", 1000, 2, 1},             // ten digits are too many
        {"/d", "12a", 2, 1, "/d", 1000, 2, 1},                   // not a number
        {"/d", " 12", 2, 1, "/d", 1000, 2, 1},                   // a blank is not a digit
    };
    for (const Case& c : cases) {
        common::PatternOptionValues options;
        options.sizeExclusionKb = c.sizeText;
        options.compareRule = c.compareRule;
        options.nameCase = c.nameCase;
        const engine::BackupItemArgs args =
            ItemArguments(options, c.destination, common::SourceItemRow{}, 0, "", true);
        SCOPED_TRACE(std::string(c.destination) + " " + c.sizeText);
        EXPECT_EQ(args.destinationPath, c.wantDestination);
        EXPECT_EQ(args.size, c.wantSize);
        EXPECT_EQ(args.compareMode, c.wantCompare);
        EXPECT_EQ(args.nameCase, c.wantNameCase);
        EXPECT_TRUE(args.exclusions.rows.empty());
        EXPECT_TRUE(args.extensionList.empty());
    }
}

}  // namespace
}  // namespace hx::mainwin::run
