/*
 * Checks the naming helpers for generations. A generation file is named after its file plus
 * ".$[n]". IsGenerationFileName looks at the last path component only. A generation lives beside
 * the file, or under the generation folder with the file's folder appended minus its root. Counts
 * are clamped to 1 through 999.
 */
#include "engine/generations/GenerationNames.h"

#include <gtest/gtest.h>

namespace hx::engine {
namespace {

TEST(GenerationNames, NameEveryGenerationAfterItsFile) {
    EXPECT_EQ(GenerationFileName(3, "report.doc"), "report.doc.$[3]");
    EXPECT_EQ(GenerationFileName(999, "x"), "x.$[999]");

    EXPECT_TRUE(IsGenerationFileName("/b/report.doc.$[3]"));
    // As the cases show, "report.$[x" is accepted without digits or a closing bracket, but a bare
    // "$[1]" is not.
    EXPECT_TRUE(IsGenerationFileName("/b/report.$[x"));
    EXPECT_FALSE(IsGenerationFileName("/b/report.doc"));
    EXPECT_FALSE(IsGenerationFileName("/b/a.$[1]/report.doc"));  // only the file's own name
    EXPECT_FALSE(IsGenerationFileName("/b/$[1]"));
}

TEST(GenerationNames, PlaceIsBesideTheFileOrTheFolderTreeBelowTheGenerationFolder) {
    EXPECT_EQ(GenerationPlace("/e/Backup/Docs/", ""), "/e/Backup/Docs/");
    // The generation folder gives the same place with or without a trailing slash.
    EXPECT_EQ(GenerationPlace("/e/Backup/Docs/", "/g/"), "/g/e/Backup/Docs/");
    EXPECT_EQ(GenerationPlace("/e/Backup/Docs/", "/g"), "/g/e/Backup/Docs/");
    // The leading "//" of the host path is dropped like any other root.
    EXPECT_EQ(GenerationPlace("//host/share/Docs/", "/g/"), "/g/host/share/Docs/");
}

TEST(GenerationNames, CountsOutsideOneTo999AreBroughtIntoRange) {
    EXPECT_EQ(ClampGenerationCount(0), 1);
    EXPECT_EQ(ClampGenerationCount(-7), 1);
    EXPECT_EQ(ClampGenerationCount(1), 1);
    EXPECT_EQ(ClampGenerationCount(999), 999);
    EXPECT_EQ(ClampGenerationCount(1000), 999);
}

}  // namespace
}  // namespace hx::engine
