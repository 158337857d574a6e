/*
 * Tests ListTree and CountItemFiles on a temporary tree built before each test. The tree holds
 * files, a subfolder, a hidden folder, a FIFO and two symbolic links. The expected lists show a
 * depth-first walk in byte order of names, with folders marked by a trailing slash and the FIFO
 * and links left out. Cancelling goes through the host's pump callback, which sets the run's
 * cancel flag after a set number of pumps.
 */
#include "engine/listing/TreeListing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

namespace hx::engine {
namespace {

using test::MakeDirs;
using test::WriteFile;

// The engine is built on host, so a test drives cancellation and reads run state through host.
class TreeListingTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::RecordingHost host;
    Engine engine{host};
    std::string root;

    void SetUp() override {
        // Root ends in a slash, the form in which ListTree is given a folder, and it prefixes
        // every listed path.
        root = dir.path() + "/";
        WriteFile(dir / "b.txt", "1");
        WriteFile(dir / "A.txt", "2");
        MakeDirs(dir / "sub");
        WriteFile(dir / "sub/one", "3");
        WriteFile(dir / "sub/two", "4");
        MakeDirs(dir / ".hidden");
        WriteFile(dir / ".hidden/three", "5");
        // Neither may be listed nor block the walk.
        ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
        ASSERT_EQ(symlink("/nonexistent/target", (dir / "dangling").c_str()), 0);
        // A link back to the root would make the walk endless if it were followed.
        ASSERT_EQ(symlink(dir.path().c_str(), (dir / "loop").c_str()), 0);
    }
};

TEST_F(TreeListingTest, ListsFilesAndFoldersDepthFirstInNameOrder) {
    std::vector<std::string> list;
    EXPECT_TRUE(ListTree(engine, list, root));
    EXPECT_EQ(list, (std::vector<std::string>{root + ".hidden/", root + ".hidden/three",
                                              root + "A.txt", root + "b.txt", root + "sub/",
                                              root + "sub/one", root + "sub/two"}));
}

TEST_F(TreeListingTest, AnUnreadableFolderMakesTheListingIncomplete) {
    // Hands root and sub to an unprivileged user, then removes all rights on sub so that it cannot
    // be read.
    test::GiveToUnprivileged(root, dir.path());
    test::GiveToUnprivileged(dir / "sub", dir.path());
    chmod((dir / "sub").c_str(), 0);
    // Root reads every folder, so the walk runs as an ordinary user.
    std::string outcome = test::RunUnprivileged([&]() -> std::string {
        std::vector<std::string> list;
        if (ListTree(engine, list, root)) return "listing reported complete";
        if (list.empty() || list.back() != root + "sub/") return "walk did not go on";
        return "";
    });
    // Restores the rights so the temporary folder can be removed.
    chmod((dir / "sub").c_str(), 0755);
    EXPECT_EQ(outcome, "");
}

TEST_F(TreeListingTest, CancelStopsTheListingWithTheEntriesListedSoFar) {
    int pumps = 0;
    // Cancellation is requested during the third pump.
    host.onPump = [&](test::RecordingHost& h) {
        if (++pumps == 3) h.run.CancelRequested = true;
    };
    std::vector<std::string> list;
    // A cancelled listing still returns true.
    EXPECT_TRUE(ListTree(engine, list, root));
    // Cancelled at the third entry, A.txt: neither it nor sub/ nor what sub/ holds.
    EXPECT_EQ(list, (std::vector<std::string>{root + ".hidden/", root + ".hidden/three"}));
}

TEST_F(TreeListingTest, CountItemFilesCountsFilesOnly) {
    EXPECT_EQ(CountItemFiles(engine, root), 5);
    // The trailing slash is kept, and a missing folder counts 0 rather than failing.
    EXPECT_EQ(CountItemFiles(engine, dir / "sub/"), 2);
    EXPECT_EQ(CountItemFiles(engine, dir / "missing/"), 0);
}

TEST_F(TreeListingTest, CancelStopsTheCountWithTheFilesCountedSoFar) {
    int pumps = 0;
    host.onPump = [&](test::RecordingHost& h) {
        if (++pumps == 4) h.run.CancelRequested = true;
    };
    // .hidden/, .hidden/three, A.txt, then cancel at the fourth entry.
    EXPECT_EQ(CountItemFiles(engine, root), 2);

    host.onPump = nullptr;
    // The cancel flag is not cleared between calls, so the second count sees it at once.
    EXPECT_EQ(CountItemFiles(engine, root), 0);  // a cancelled run counts nothing more
}

}  // namespace
}  // namespace hx::engine
