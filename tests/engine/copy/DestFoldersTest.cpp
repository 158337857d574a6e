/*
 * Checks how destination folders are prepared before a copy. EnsureDestFolders creates each
 * missing level and writes one pane line per folder to the RecordingHost. With CopyRoots, it maps
 * source folders into the destination and copies their times and attributes. ForceDestFolders
 * fails when a file blocks the path, and CopyFolderAttrAndTimes adjusts some attributes on the
 * way.
 */
#include "engine/copy/DestFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "engine/copy/CopyFileBuffered.h"
#include "platform/Attributes.h"
#include "platform/Paths.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"

namespace hx::engine {
namespace {

class DestFoldersTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::RecordingHost host;
    Engine engine{host};

    // Returns whole seconds only. A failed stat is recorded as a test failure and gives 0 from the
    // zeroed struct.
    std::int64_t Mtime(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
        return st.st_mtim.tv_sec;
    }
};

// Both levels a and a/b are missing, so two pane lines and two log lines are expected, with
// nothing in the main log.
TEST_F(DestFoldersTest, CreatesEveryMissingLevelWithAPaneLineEach) {
    test::MakeDirs(dir / "dst");
    test::MakeDirs(dir / "src/x/y");
    test::WriteFile(dir / "src/x/y/f.txt", "f");

    EnsureDestFolders(engine, {}, dir / "dst/a/b/f.txt", dir / "src/x/y/f.txt");

    EXPECT_EQ(host.pane, (std::vector<std::string>{"フォルダ作成...　" + dir / "dst/a",
                                                   "フォルダ作成...　" + dir / "dst/a/b"}));
    EXPECT_EQ(host.run.LogLineCount, 2);
    EXPECT_TRUE(host.mainLog.empty());
    // The folders now exist, so a second file into the same folder must add no pane line.
    EnsureDestFolders(engine, {}, dir / "dst/a/b/g.txt", dir / "src/x/y/g.txt");
    EXPECT_EQ(host.pane.size(), 2u);  // nothing more to create
}

TEST_F(DestFoldersTest, AFileInTheWayMakesFolderCreationFailAndTheCopyWithIt) {
    test::WriteFile(dir / "blocker", "not a folder");
    test::WriteFile(dir / "f.txt", "f");

    // "blocker" is a regular file, so no folder can be made under it, and the copy that needs it
    // fails with ENOTDIR.
    EXPECT_FALSE(ForceDestFolders(engine, {}, dir / "blocker/sub", dir.path()));
    EXPECT_TRUE(host.pane.empty());
    EXPECT_FALSE(CopyFileBuffered(engine, {}, dir / "f.txt", dir / "blocker/sub/f.txt"));
    EXPECT_EQ(host.run.LastErrorCode, ENOTDIR);
}

TEST_F(DestFoldersTest, KeepTreeLayoutGetsTheTimesAndAttributesOfTheSourceFolders) {
    const std::string src = dir / "src";
    test::MakeDirs(src + "/x");
    test::WriteFile(src + "/x/f.txt", "f");
    const bool xattrs = platform::UserAttributesSupported(dir.path());
    if (xattrs) {
        ASSERT_TRUE(platform::SetAttributes(src + "/x", platform::kAttrHidden));
    }
    test::SetMtime(src + "/x", 1600000000);
    test::SetMtime(src, 1500000000);

    const CopyRoots roots{dir / "dst/", ""};
    // The destination for a source folder is the roots' destination plus the source path with its
    // root stripped.
    const std::string mapped = dir / "dst/" + platform::StripRoot(src);
    EnsureDestFolders(engine, roots, mapped + "/x/f.txt", src + "/x/f.txt");

    EXPECT_EQ(Mtime(mapped + "/x"), 1600000000);
    EXPECT_EQ(Mtime(mapped), 1500000000);
    if (xattrs) {
        EXPECT_TRUE(platform::GetAttributes(mapped + "/x") & platform::kAttrHidden);
    }
    // The deepest folder handled is remembered in the engine state.
    EXPECT_EQ(engine.state().LastMappedFolder, mapped + "/x");
}

TEST_F(DestFoldersTest, FolderMetadataIsCopiedOnceForAFolderOfManyFiles) {
    const std::string src = dir / "src";
    test::MakeDirs(src + "/x");
    test::SetMtime(src + "/x", 1600000000);
    const CopyRoots roots{dir / "dst/", ""};
    const std::string mapped = dir / "dst/" + platform::StripRoot(src);

    EnsureDestFolders(engine, roots, mapped + "/x/a.txt", src + "/x/a.txt");
    ASSERT_EQ(Mtime(mapped + "/x"), 1600000000);
    // A new time is planted so that a second metadata copy would be visible as the old time coming
    // back.
    test::SetMtime(mapped + "/x", 1700000000);  // as copying a.txt into it would
    EnsureDestFolders(engine, roots, mapped + "/x/b.txt", src + "/x/b.txt");

    EXPECT_EQ(Mtime(mapped + "/x"), 1700000000);
}

TEST_F(DestFoldersTest, SystemFolderDropsHiddenAndFoldersNeverBecomeReadOnly) {
    if (!platform::UserAttributesSupported(dir.path())) GTEST_SKIP() << "no user xattrs";
    test::MakeDirs(dir / "src");
    test::MakeDirs(dir / "dst");
    ASSERT_TRUE(
        platform::SetAttributes(dir / "src", platform::kAttrSystem | platform::kAttrHidden));
    // Mode 0555 makes the source folder read-only. The copy must still leave the destination
    // writable by its owner.
    chmod((dir / "src").c_str(), 0555);

    CopyFolderAttrAndTimes(dir / "src/", dir / "dst/");

    std::uint32_t word = platform::GetAttributes(dir / "dst");
    EXPECT_TRUE(word & platform::kAttrSystem);
    EXPECT_FALSE(word & platform::kAttrHidden);
    struct stat st {};
    ASSERT_EQ(stat((dir / "dst").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    // Gives the source folder write permission again.
    chmod((dir / "src").c_str(), 0755);
}

}  // namespace
}  // namespace hx::engine
