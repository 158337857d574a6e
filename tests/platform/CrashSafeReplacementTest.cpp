/*
 * Tests replacement files, BeneathFolder and the stale-temporary sweep on the real disk. A killed
 * writer leaves only the old target, and a commit takes the target's name whether or not something
 * held it at the start or at the commit. Folders held under CopyFolderReuse are looked up afresh
 * after being removed and made again. The sweep removes only old regular files named .hx2000- with
 * six letters or digits and .tmp. Writes under a root refuse symlinks and paths that lead outside
 * it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/BeneathFolder.h"
#include "platform/FileSystem.h"
#include "platform/FolderMode.h"
#include "tests/support/TempDir.h"

namespace hx::platform {
namespace {

using test::ListTreeText;
using test::ReadFile;
using test::WriteFile;

// A run that began after every file of a fixture was made.
timespec AnHourFromNow() {
    // Puts the run's start an hour ahead, so every fixture file's mtime falls before it and the
    // file counts as stale.
    return timespec{std::time(nullptr) + 3600, 0};
}

// Each test gets a fresh temporary folder and the process's real file system.
class CrashSafeReplacementTest : public ::testing::Test {
protected:
    test::TempDir dir;
    FileSystem& fs = RealFileSystem();
};

TEST_F(CrashSafeReplacementTest, AWriterKilledMidCopyLeavesNothingBesideTheTarget) {
    WriteFile(dir / "target.txt", "old");
    // Through the pipe the child reports that a megabyte is in the temporary file, so the kill
    // lands in the middle of the copy and not before the file exists.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    // The child leaves with _exit so that no gtest teardown or atexit handler runs in the forked
    // copy.
    if (writer == 0) {
        auto replacement = RealFileSystem().CreateReplacement(dir / "target.txt");
        const std::string chunk(1 << 20, 'x');
        if (!replacement || !(*replacement)->Write(chunk.data(), chunk.size())) _exit(1);
        (void)write(ready[1], "w", 1);
        // Waits with the replacement left uncommitted; only SIGKILL ends the wait, so no
        // destructor gets a chance to clean up.
        for (;;)
            pause();  // ended by the test
    }
    // With the parent's write end closed, read returns 0 instead of blocking if the child exits
    // before it writes.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer did not get to write";
    close(ready[0]);
    kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status));

    // No temporary file may be left beside the target, and the target must keep its old content.
    EXPECT_EQ(ListTreeText(dir.path()), "target.txt\n");
    EXPECT_EQ(ReadFile(dir / "target.txt"), "old");
}

TEST_F(CrashSafeReplacementTest, ACopyTakesTheTargetsNameWhateverIsThereAtTheCommit) {
    // What has the name when the copy starts, and what has it when the copy commits.
    struct Case {
        const char* before;
        const char* meanwhile;
    };
    // The four cases cover every combination of a file having the name before creation and another
    // file being put there before the commit. In each case the commit must win, leaving one file
    // that holds "new".
    const Case cases[] = {
        {nullptr, nullptr}, {"old", nullptr}, {nullptr, "other"}, {"old", "other"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before ? c.before : "-") + " " +
                     (c.meanwhile ? c.meanwhile : "-"));
        test::TempDir folder;
        if (c.before) WriteFile(folder / "t.txt", c.before);
        auto replacement = fs.CreateReplacement(folder / "t.txt");
        ASSERT_TRUE(replacement.ok()) << replacement.error();
        ASSERT_TRUE((*replacement)->Write("new", 3).ok());
        if (c.meanwhile) WriteFile(folder / "t.txt", c.meanwhile);
        ASSERT_TRUE((*replacement)->Commit().ok());
        EXPECT_EQ(ListTreeText(folder.path()), "t.txt\n");
        EXPECT_EQ(ReadFile(folder / "t.txt"), "new");
    }
}

TEST_F(CrashSafeReplacementTest, AHeldFolderRemovedAndMadeAgainGetsTheNextCopies) {
    // Kept alive for the whole test. After b is removed and made again, the copies must go into
    // the new b and not into the one held from earlier.
    const CopyFolderReuse reuse;
    auto copyTo = [&](const std::string& folder, const std::string& name, const char* text) {
        // The second argument is the root that the target must stay beneath.
        auto replacement = fs.CreateReplacement(dir / (folder + "/" + name), dir.path());
        ASSERT_TRUE(replacement) << replacement.error();
        ASSERT_TRUE((*replacement)->Write(text, std::strlen(text)));
        ASSERT_TRUE((*replacement)->Commit());
    };
    ASSERT_EQ(mkdir((dir / "a").c_str(), 0777), 0);
    ASSERT_EQ(mkdir((dir / "b").c_str(), 0777), 0);
    copyTo("a", "1.txt", "one");
    copyTo("b", "2.txt", "two");
    copyTo("b", "3.txt", "three");
    // Empties b, removes it, and makes a new folder under the same name. 4.txt must land in the
    // new folder, and the held folder a must still take 5.txt.
    ASSERT_EQ(unlink((dir / "b/2.txt").c_str()), 0);
    ASSERT_EQ(unlink((dir / "b/3.txt").c_str()), 0);
    ASSERT_EQ(rmdir((dir / "b").c_str()), 0);
    ASSERT_EQ(mkdir((dir / "b").c_str(), 0777), 0);
    copyTo("b", "4.txt", "four");
    copyTo("a", "5.txt", "five");

    EXPECT_EQ(ListTreeText(dir.path()), "a/\na/1.txt\na/5.txt\nb/\nb/4.txt\n");
    EXPECT_EQ(ReadFile(dir / "b/4.txt"), "four");
}

TEST_F(CrashSafeReplacementTest, AHeldSourceFolderRemovedAndMadeAgainIsReadAfresh) {
    const CopyFolderReuse reuse;
    // Returns up to 16 bytes of the file, or the open error as text so that errno values can be
    // compared.
    auto read = [&](const std::string& path) {
        auto file = fs.OpenRead(dir / path);
        if (!file) return "error " + std::to_string(file.error());
        std::string text(16, '\0');
        auto got = (*file)->Read(text.data(), text.size());
        return got ? text.substr(0, *got) : "read error";
    };
    test::MakeDirs(dir / "a");
    WriteFile(dir / "a/1.txt", "one");
    EXPECT_EQ(read("a/1.txt"), "one");
    // A handle still held on the old a would find 1.txt there, so getting ENOENT shows that the
    // lookup went to the new folder.
    ASSERT_EQ(rename((dir / "a").c_str(), (dir / "old").c_str()), 0);
    test::MakeDirs(dir / "a");
    WriteFile(dir / "a/2.txt", "two");
    EXPECT_EQ(read("a/2.txt"), "two");
    EXPECT_EQ(read("a/1.txt"), "error " + std::to_string(ENOENT));
    // The FIFO must be refused with EINVAL, because opening a FIFO for reading would wait for a
    // writer.
    ASSERT_EQ(mkfifo((dir / "a/fifo").c_str(), 0600), 0);
    EXPECT_EQ(read("a/fifo"), "error " + std::to_string(EINVAL));
}

TEST_F(CrashSafeReplacementTest, StaleTemporaryFilesOfOurNamingAreRemovedAndNothingElse) {
    test::MakeDirs(dir / "dst/sub");
    for (const char* name : {".hx2000-aB3dE9.tmp", ".hx2000-000000.tmp"})
        WriteFile(dir / "dst/" + name, "stale");
    for (const char* name : {".hx2000-aB3dE.tmp", ".hx2000-aB3dE9.tmp~", "hx2000-aB3dE9.tmp",
                             ".hx2000-aB_dE9.tmp", "data.txt"})
        WriteFile(dir / "dst/" + name, "kept");
    test::MakeDirs(dir / "dst/.hx2000-folder.tmp");
    ASSERT_EQ(symlink("data.txt", (dir / "dst/.hx2000-Link00.tmp").c_str()), 0);
    WriteFile(dir / "dst/sub/.hx2000-Sub000.tmp", "another folder's");

    // Only the two regular files with exactly six letters or digits between ".hx2000-" and ".tmp"
    // are removed. A name with five characters, an underscore, a trailing '~' or no leading dot
    // stays. So do a folder and a symlink that match the pattern, and the file in sub, because
    // only the given folder is swept.
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir / "dst/", dir / "dst/", AnHourFromNow()), 2);

    EXPECT_EQ(ListTreeText(dir / "dst"),
              ".hx2000-Link00.tmp\n.hx2000-aB3dE.tmp\n.hx2000-aB3dE9.tmp~\n.hx2000-aB_dE9.tmp\n"
              ".hx2000-folder.tmp/\ndata.txt\nhx2000-aB3dE9.tmp\nsub/\nsub/.hx2000-Sub000.tmp\n");
}

TEST_F(CrashSafeReplacementTest, OnlyTemporaryFilesOlderThanTheRunAreStale) {
    struct Case {
        timespec runBegan;
        const char* left;
    };
    // When the file's mtime is later than the run's start, it is taken for another process's copy
    // still being written and left alone. With the start an hour ahead, the same file is stale and
    // removed.
    const timespec anHourAgo{std::time(nullptr) - 3600, 0};
    const Case cases[] = {
        {AnHourFromNow(), "data.txt\n"},
        // Written since the run began: another process's copy under way.
        {anHourAgo, ".hx2000-Fresh0.tmp\ndata.txt\n"},
    };
    for (const Case& c : cases) {
        test::TempDir run;
        WriteFile(run / ".hx2000-Fresh0.tmp", "being written");
        WriteFile(run / "data.txt", "kept");
        (void)RemoveStaleTemporaryFiles(run.path(), run.path(), c.runBegan);
        EXPECT_EQ(ListTreeText(run.path()), c.left);
    }
}

// A folder symlink planted in the destination tree must not lead a write out of it.
TEST_F(CrashSafeReplacementTest, WritesBeneathARootNeverFollowASymlink) {
    test::MakeDirs(dir / "dst/real");
    test::MakeDirs(dir / "outside");
    ASSERT_EQ(symlink((dir / "outside").c_str(), (dir / "dst/link").c_str()), 0);
    // chosen is a symlink to dst that serves as a root. A root named through a link is accepted,
    // while links below the root are not.
    ASSERT_EQ(symlink((dir / "dst").c_str(), (dir / "chosen").c_str()), 0);
    const std::string root = dir / "dst/";
    struct Case {
        std::string target, root;
        int error;  // 0: written
    };
    // A symlink anywhere below the root gives ELOOP, even when reached through "..". A path that
    // resolves outside the root gives EXDEV. A missing folder gives ENOENT and is not created.
    const Case cases[] = {
        {dir / "dst/real/a.txt", root, 0},
        {dir / "dst/a.txt", root, 0},
        {dir / "chosen/real/b.txt", dir / "chosen/", 0},  // the root as the user named it
        {dir / "dst/link/a.txt", root, ELOOP},
        {dir / "dst/real/../link/a.txt", root, ELOOP},
        {dir / "outside/a.txt", root, EXDEV},
        {dir / "dst/../outside/a.txt", root, EXDEV},
        {dir / "dst/missing/a.txt", root, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        auto replacement = fs.CreateReplacement(c.target, c.root);
        if (c.error) {
            EXPECT_EQ(replacement.error(), c.error);
            continue;
        }
        ASSERT_TRUE(replacement.ok()) << replacement.error();
        ASSERT_TRUE((*replacement)->Write("new", 3).ok());
        ASSERT_TRUE((*replacement)->Commit().ok());
    }
    // Nothing reached outside, and link is still listed as a symlink rather than as a folder with
    // a trailing '/'.
    EXPECT_EQ(ListTreeText(dir / "outside"), "");
    EXPECT_EQ(ListTreeText(dir / "dst"), "a.txt\nlink\nreal/\nreal/a.txt\nreal/b.txt\n");

    // Folders are made the same way.
    auto real = BeneathFolder::Open(root, dir / "dst/real/");
    ASSERT_TRUE(real.ok());
    // MakeFolderIn returns true when it makes the folder and false when the folder is already
    // there.
    EXPECT_TRUE(*MakeFolderIn(*real, "new"));
    EXPECT_FALSE(*MakeFolderIn(*real, "new"));
    EXPECT_EQ(BeneathFolder::Open(root, dir / "dst/link/").error(), ELOOP);
    auto top = BeneathFolder::Open(root, root);
    ASSERT_TRUE(top.ok());
    // A name that is a symlink is refused; it is neither followed nor replaced.
    EXPECT_EQ(MakeFolderIn(*top, "link").error(), ELOOP);
    EXPECT_EQ(ListTreeText(dir / "outside"), "");
    // Unless the link itself is to go: the folder takes its place, and what it led to stays.
    ASSERT_EQ(symlink((dir / "outside").c_str(), (dir / "dst/link2").c_str()), 0);
    // MakeRealFolderIn replaces the symlink link2 with a real folder, and a second call finds that
    // folder and gives false. The folder the link led to stays in place.
    EXPECT_TRUE(*MakeRealFolderIn(*top, "link2"));
    EXPECT_FALSE(*MakeRealFolderIn(*top, "link2"));
    EXPECT_TRUE(BeneathFolder::Open(root, dir / "dst/link2/").ok());
    EXPECT_TRUE(IsExistingFolder(dir / "outside"));

    // And so are their modes.
    ASSERT_EQ(chmod((dir / "outside").c_str(), 0755), 0);
    // Modes are set by the same walk beneath the root, so a symlink again gives ELOOP and outside
    // keeps the 0755 set above.
    EXPECT_TRUE(SetFolderModeBeneath(root, dir / "dst/real/", 0710).ok());
    EXPECT_EQ(SetFolderModeBeneath(root, dir / "dst/link/", 0700).error(), ELOOP);
    struct stat st {};
    ASSERT_EQ(stat((dir / "dst/real").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0710u);
    ASSERT_EQ(stat((dir / "outside").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
}

}  // namespace
}  // namespace hx::platform
