/*
 * Exercises the real file system: opening files for reading, and writing a replacement that only
 * takes the target's place on Commit. A replacement starts as a file with no name in the target's
 * folder, reachable through TempPath. Commit puts it at the target's name, while Discard or
 * destruction leaves the old target and no stray file. After either, the descriptor is -1 and a
 * further Commit fails with EBADF. Each test works in its own temporary folder and lists it to
 * show nothing else is left.
 */
#include "platform/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/TempDir.h"

namespace hx::platform {
namespace {

using test::ListTreeText;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

std::string ReadAll(ReadableFile& file) {
    std::string content;
    char buffer[7];  // small, to go through several reads
    for (;;) {
        auto got = file.Read(buffer, sizeof buffer);
        // An error ends the loop as the end of the file does, so a failed read shows up as content
        // that is too short.
        if (!got.ok() || *got == 0) break;
        content.append(buffer, *got);
    }
    return content;
}

class RealFileSystemTest : public ::testing::Test {
protected:
    std::string Target() const { return dir / "target.txt"; }
    // fs is declared before dir and bound to what RealFileSystem() returns; each test gets a fresh
    // folder.
    FileSystem& fs = RealFileSystem();
    TempDir dir;
};

TEST_F(RealFileSystemTest, OpenReadGivesTheContentAndFacts) {
    WriteFile(dir / "a.txt", "hello, world");
    ASSERT_EQ(symlink("a.txt", (dir / "link").c_str()), 0);
    // The link is followed: opening it gives the regular file it leads to.
    for (const char* name : {"a.txt", "link"}) {
        auto file = fs.OpenRead(dir / name);
        ASSERT_TRUE(file.ok()) << name;
        auto info = (*file)->Info();
        ASSERT_TRUE(info.ok());
        EXPECT_EQ(info->kind, FileKind::Regular);
        EXPECT_EQ(info->size, 12u);
        EXPECT_EQ(ReadAll(**file), "hello, world") << name;
    }
}

TEST_F(RealFileSystemTest, InfoIsTheFileAsOpenedAndInfoNowAsItIsNow) {
    WriteFile(dir / "a.txt", "hello");
    test::SetMtime(dir / "a.txt", 1600000000);
    auto file = fs.OpenRead(dir / "a.txt");
    ASSERT_TRUE(file.ok());
    // The file is rewritten longer and with a new time after the open, so Info must still give
    // size 5 and the old time while InfoNow gives 12 and the new one.
    test::RewriteInPlace(dir / "a.txt", "HELLO, WORLD", 1700000000);

    auto opened = (*file)->Info();
    auto now = (*file)->InfoNow();
    ASSERT_TRUE(opened.ok());
    ASSERT_TRUE(now.ok());
    EXPECT_EQ(opened->size, 5u);
    EXPECT_EQ(opened->mtime.tv_sec, 1600000000);
    EXPECT_NE(opened->ctime.tv_sec, 0);
    EXPECT_EQ(now->size, 12u);
    EXPECT_EQ(now->mtime.tv_sec, 1700000000);
    auto named = StatPath(dir / "a.txt");
    ASSERT_TRUE(named.ok());
    // The change time from InfoNow must match a stat by name to the nanosecond.
    EXPECT_EQ(now->ctime.tv_sec, named->ctime.tv_sec);
    EXPECT_EQ(now->ctime.tv_nsec, named->ctime.tv_nsec);
}

TEST_F(RealFileSystemTest, OpenReadRefusesWhatIsNoRegularFile) {
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);  // opening it could block
    ASSERT_EQ(symlink("fifo", (dir / "to-fifo").c_str()), 0);
    test::MakeDirs(dir / "folder");
    struct Case {
        std::string path;
        int error;
    };
    // A fifo is refused with EINVAL whether named or reached by a link, as is the device
    // /dev/null; a folder gives EISDIR.
    const Case cases[] = {
        {dir / "fifo", EINVAL},    {dir / "to-fifo", EINVAL}, {dir / "folder", EISDIR},
        {dir / "missing", ENOENT}, {"/dev/null", EINVAL},
    };
    for (const auto& c : cases) {
        auto file = fs.OpenRead(c.path);
        ASSERT_FALSE(file.ok()) << c.path;
        EXPECT_EQ(file.error(), c.error) << c.path;
    }
}

TEST_F(RealFileSystemTest, CommitReplacesTheTarget) {
    WriteFile(Target(), "old");
    auto replacement = fs.CreateReplacement(Target());
    ASSERT_TRUE(replacement.ok());
    ReplacementFile& file = **replacement;
    // The file has no name until the commit; its path reaches it all the same.
    EXPECT_EQ(ListTreeText(dir.path()), "target.txt\n");
    struct stat st;
    ASSERT_EQ(fstat(file.Fd(), &st), 0);
    // The replacement is readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    struct stat byPath;
    ASSERT_EQ(stat(file.TempPath().c_str(), &byPath), 0);
    // The same inode is reached through TempPath and through the descriptor, though the folder
    // lists only the target.
    EXPECT_EQ(byPath.st_ino, st.st_ino);

    auto written = file.Write("new content", 11);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written, 11u);
    EXPECT_EQ(ReadFile(Target()), "old");  // nothing changes before the commit
    ASSERT_TRUE(file.Commit().ok());
    EXPECT_EQ(ReadFile(Target()), "new content");
    EXPECT_EQ(ListTreeText(dir.path()), "target.txt\n");
    // After Commit the descriptor is closed, so a second Commit gives EBADF, Discard does nothing
    // and destroying the replacement keeps the new content.
    EXPECT_EQ(file.Fd(), -1);
    EXPECT_EQ(file.Commit().error(), EBADF);
    file.Discard();  // after a commit: nothing
    replacement->reset();
    EXPECT_EQ(ReadFile(Target()), "new content");
}

TEST_F(RealFileSystemTest, CommitCreatesANewTarget) {
    auto replacement = fs.CreateReplacement(Target());
    ASSERT_TRUE(replacement.ok());
    // A write of zero bytes followed by Commit still creates the target, empty.
    ASSERT_TRUE((*replacement)->Write("", 0).ok());
    ASSERT_TRUE((*replacement)->Commit().ok());
    EXPECT_EQ(ListTreeText(dir.path()), "target.txt\n");
    EXPECT_EQ(ReadFile(Target()), "");
}

TEST_F(RealFileSystemTest, DiscardAndDestructorLeaveTheOldTargetAndNoTemporaryFile) {
    WriteFile(Target(), "old");
    {
        auto replacement = fs.CreateReplacement(Target());
        ASSERT_TRUE(replacement.ok());
        ASSERT_TRUE((*replacement)->Write("partial", 7).ok());
        (*replacement)->Discard();
        // Discard closes the descriptor, and calling it a second time is harmless.
        EXPECT_EQ((*replacement)->Fd(), -1);
        EXPECT_EQ((*replacement)->Commit().error(), EBADF);
        (*replacement)->Discard();
    }
    {
        auto replacement = fs.CreateReplacement(Target());
        ASSERT_TRUE(replacement.ok());
        ASSERT_TRUE((*replacement)->Write("partial", 7).ok());
        EXPECT_EQ(ReadFile((*replacement)->TempPath()), "partial");
    }
    // Leaving the scope without Commit acts as Discard: the old content stays and the partial file
    // leaves no name behind.
    EXPECT_EQ(ReadFile(Target()), "old");
    EXPECT_EQ(ListTreeText(dir.path()), "target.txt\n");
}

// The backup format does not replace read-only files; root, whom the mode bits do not stop,
// is refused the same way.
TEST_F(RealFileSystemTest, ReadOnlyTargetIsRefusedEvenForRoot) {
    WriteFile(Target(), "old");
    ASSERT_EQ(chmod(Target().c_str(), 0444), 0);
    ASSERT_EQ(symlink("target.txt", (dir / "link").c_str()), 0);
    auto replacement = fs.CreateReplacement(Target());
    ASSERT_FALSE(replacement.ok());
    EXPECT_EQ(replacement.error(), EACCES);
    EXPECT_EQ(ReadFile(Target()), "old");
    EXPECT_EQ(ListTreeText(dir.path()), "link\ntarget.txt\n");

    // A link leading to it is no read-only copy but no copy at all: it is replaced itself, and
    // the file it leads to stays as it was.
    auto overLink = fs.CreateReplacement(dir / "link");
    ASSERT_TRUE(overLink.ok()) << overLink.error();
    ASSERT_TRUE((*overLink)->Write("new", 3).ok());
    ASSERT_TRUE((*overLink)->Commit().ok());
    struct stat st {};
    ASSERT_EQ(lstat((dir / "link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadFile(dir / "link"), "new");
    EXPECT_EQ(ReadFile(Target()), "old");
    ASSERT_EQ(stat(Target().c_str(), &st), 0);
    // The read-only file keeps mode 0444 while the link beside it has become a regular file.
    EXPECT_EQ(st.st_mode & 0777, 0444u);

    // Other write bits do not matter; the owner's does.
    ASSERT_EQ(chmod(Target().c_str(), 0466), 0);
    EXPECT_EQ(fs.CreateReplacement(Target()).error(), EACCES);
    ASSERT_EQ(chmod(Target().c_str(), 0244), 0);
    // 0244 keeps only the owner's write bit and is accepted; 0466 lacks it and is refused although
    // group and others may write.
    EXPECT_TRUE(fs.CreateReplacement(Target()).ok());
}

// A name the caller saw free is not looked at when the copy is made: what takes it before the
// commit is refused or replaced then, as it would have been at the start.
TEST_F(RealFileSystemTest, ATargetExpectedAbsentIsCheckedWhenItsNameIsTakenMeanwhile) {
    struct Case {
        const char* what;
        std::function<void()> take;
        int error;
        std::string after;
    };
    const Case cases[] = {
        {"nothing", [] {}, 0, "new"},
        {"a file", [&] { WriteFile(Target(), "old"); }, 0, "new"},
        {"a read-only file",
         [&] {
             WriteFile(Target(), "old");
             chmod(Target().c_str(), 0444);
         },
         EACCES, "old"},
        {"a folder", [&] { test::MakeDirs(Target()); }, EISDIR, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The true marks the target as expected to be absent; the name is only looked at again on
        // Commit.
        auto replacement = fs.CreateReplacement(Target(), "", true);
        ASSERT_TRUE(replacement.ok());
        ASSERT_TRUE((*replacement)->Write("new", 3).ok());
        c.take();
        const Status committed = (*replacement)->Commit();
        EXPECT_EQ(committed.ok() ? 0 : committed.error(), c.error);
        if (!c.after.empty()) {
            EXPECT_EQ(ReadFile(Target()), c.after);
        }
        // A folder at the name is left in place, so the listing shows it with its slash.
        EXPECT_EQ(ListTreeText(dir.path()), c.after.empty() ? "target.txt/\n" : "target.txt\n");
        // The mode is reset and whatever took the name is removed, so the next case starts with
        // the name free.
        chmod(Target().c_str(), 0755);
        std::filesystem::remove_all(Target());
    }
}

TEST_F(RealFileSystemTest, CreateReplacementErrors) {
    EXPECT_EQ(fs.CreateReplacement(dir / "missing/target.txt").error(), ENOENT);
    test::MakeDirs(dir / "folder");
    EXPECT_EQ(fs.CreateReplacement(dir / "folder").error(), EISDIR);
    WriteFile(dir / "file", "");
    EXPECT_EQ(fs.CreateReplacement(dir / "file/target.txt").error(), ENOTDIR);
    // No failed call left a temporary file behind.
    EXPECT_EQ(ListTreeText(dir.path()), "file\nfolder/\n");
}

TEST_F(RealFileSystemTest, CopyFromMovesEverythingInSteps) {
    // 3 MiB and 123 bytes need four steps of at most 1 MiB; the pattern repeats every 251 bytes,
    // which no 1 MiB step lines up with, so a misplaced or repeated step changes the content.
    std::string content(3 * 1024 * 1024 + 123, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 % 251);
    WriteFile(dir / "source", content);
    auto source = fs.OpenRead(dir / "source");
    ASSERT_TRUE(source.ok());
    auto replacement = fs.CreateReplacement(Target());
    ASSERT_TRUE(replacement.ok());
    std::size_t total = 0;
    int steps = 0;
    for (;;) {
        auto moved = (*replacement)->CopyFrom(**source, 1024 * 1024);
        ASSERT_TRUE(moved.ok());
        if (*moved == 0) break;
        EXPECT_LE(*moved, 1024u * 1024u);
        total += *moved;
        // The bound of 100 steps turns a copy that never reports its end into a failure instead of
        // a hang.
        ASSERT_LT(++steps, 100);
    }
    EXPECT_EQ(total, content.size());
    ASSERT_TRUE((*replacement)->Commit().ok());
    EXPECT_TRUE(ReadFile(Target()) == content);
}

// Files of /proc say they are empty and live on another file system: the copy falls back to
// reading, and still gets their content.
TEST_F(RealFileSystemTest, CopyFromFileWithoutKnownSize) {
    const std::string expected = ReadFile("/proc/version");
    ASSERT_FALSE(expected.empty());
    auto source = fs.OpenRead("/proc/version");
    ASSERT_TRUE(source.ok());
    auto replacement = fs.CreateReplacement(Target());
    ASSERT_TRUE(replacement.ok());
    for (;;) {
        // Copying ends when a step moves zero bytes, even though the source reported a size of 0
        // from the start.
        auto moved = (*replacement)->CopyFrom(**source, 65536);
        ASSERT_TRUE(moved.ok());
        if (*moved == 0) break;
    }
    ASSERT_TRUE((*replacement)->Commit().ok());
    EXPECT_EQ(ReadFile(Target()), expected);
}

TEST_F(RealFileSystemTest, FlushFileSystem) {
    EXPECT_TRUE(FlushFileSystem(dir.path()).ok());
    // A missing path fails with ENOENT.
    EXPECT_EQ(FlushFileSystem(dir / "missing").error(), ENOENT);
}

}  // namespace
}  // namespace hx::platform
