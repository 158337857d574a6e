/*
 * Checks that two searches, run as an ordinary user, report a folder they could not read. The
 * generation-file search must say it is incomplete and keep what it found. The unneeded-file
 * search must name the source and list nothing below that source's copy. SetUp makes "locked"
 * unreadable, and TearDown restores its mode so the temp folder can be removed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/Paths.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"
#include "tests/tools/PutFile.h"
#include "tools/deltool/UnneededSearch.h"
#include "tools/sedtool/GenerationSearch.h"

namespace hx::tools {
namespace {

using test::Put;

// Root reads every folder, so these searches run as an ordinary user.
struct UnreadableFoldersTest : ::testing::Test {
    test::TempDir dir;
    std::string root = dir.path() + "/";

    void SetUp() override {
        Put(root + "locked/a.txt", "a");
        test::GiveToUnprivileged(root + "locked", dir.path());
        // Mode 0 means even the owning ordinary user cannot list the folder.
        ASSERT_EQ(chmod((root + "locked").c_str(), 0), 0);
    }
    void TearDown() override { chmod((root + "locked").c_str(), 0755); }
};

TEST_F(UnreadableFoldersTest, TheExplorerSaysItsSearchIsIncompleteAndKeepsWhatItFound) {
    Put(root + "open/a.txt.$[1]", "a");
    // The lambda returns an empty string on success, otherwise what went wrong.
    std::string outcome = test::RunUnprivileged([&]() -> std::string {
        std::vector<std::string> found;
        if (FindGenerationFiles(root, found, {})) return "search reported complete";
        if (found != std::vector<std::string>{root + "open/a.txt.$[1]"}) return "lost a find";
        return "";
    });
    EXPECT_EQ(outcome, "");
}

TEST_F(UnreadableFoldersTest, ASourceNotReadCompletelyListsNothingBelowItsCopy) {
    const std::string dest = root + "dst";
    // Where the source's files lie under the destination: the source path without its root, placed
    // below dest.
    const std::string mapped = dest + "/" + platform::StripRoot(root);
    Put(mapped + "locked/a.txt", "a");
    Put(mapped + "gone.txt", "g");  // below the same source: not listed either
    Put(dest + "/other/old.txt", "o");
    std::string outcome = test::RunUnprivileged([&]() -> std::string {
        UnneededSearch search = FindUnneededFiles({{root}, dest}, {});
        if (!search.refusal.empty()) return search.refusal;
        if (search.skippedSources != std::vector<std::string>{root}) return "source not named";
        if (search.files.size() != 1 || search.files[0].path != dest + "/other/old.txt")
            return "listed below the source's copy";
        return "";
    });
    EXPECT_EQ(outcome, "");
}

}  // namespace
}  // namespace hx::tools
