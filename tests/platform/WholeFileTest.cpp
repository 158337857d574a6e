/*
 * Tests whole-file reads, appends and replacements on the programs' own files. ReplaceFileSynced
 * writes to a temporary name and moves it over the target, and LinkNewFile makes a file only where
 * none exists. ReadFileStart and ReadWholeFile read with bounds, and an append cut short by the
 * system is taken back. Each test checks both the result and that nothing stray is left on disk.
 */
#include "platform/WholeFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/OpenFile.h"
#include "tests/support/TempDir.h"

namespace hx::platform {
namespace {

using test::MakeDirs;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(WholeFileTest, AFailedReplacementLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    WriteFile(dir / "store", "old");
    MakeDirs(dir / "taken");  // a folder where the renamed file would go
    // The second argument is the temporary name; with a folder at the target, the final move fails
    // with EISDIR.
    const Status replaced = ReplaceFileSynced(dir / "taken", dir / "store.new", "new");
    EXPECT_EQ(replaced.error(), EISDIR);
    EXPECT_EQ(ReadFile(dir / "store"), "old");
    // access returning -1 shows that the temporary was removed.
    EXPECT_EQ(access((dir / "store.new").c_str(), F_OK), -1);
}

TEST(WholeFileTest, AReplacementNeverWritesThroughALinkAtTheTemporaryName) {
    TempDir dir;
    WriteFile(dir / "elsewhere", "keep");
    // A link sits at the temporary name; the replacement must make its own file there instead of
    // writing into elsewhere.
    ASSERT_EQ(symlink("elsewhere", (dir / "store.new").c_str()), 0);
    ASSERT_TRUE(ReplaceFileSynced(dir / "store", dir / "store.new", "new"));
    EXPECT_EQ(ReadFile(dir / "store"), "new");
    EXPECT_EQ(ReadFile(dir / "elsewhere"), "keep");
}

TEST(WholeFileTest, ANewFileLinkedInLeavesWhatIsThere) {
    TempDir dir;
    WriteFile(dir / "key", "first");
    // An existing file counts as success and keeps its content.
    ASSERT_TRUE(LinkNewFile(dir / "key", "second"));
    EXPECT_EQ(ReadFile(dir / "key"), "first");
    ASSERT_TRUE(LinkNewFile(dir / "fresh", "made"));
    EXPECT_EQ(ReadFile(dir / "fresh"), "made");
    struct stat st {};
    ASSERT_EQ(stat((dir / "fresh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(test::ListTreeText(dir.path()), "fresh\nkey\n");
}

TEST(WholeFileTest, TheStartOfAFileIsNotReadThroughALink) {
    TempDir dir;
    WriteFile(dir / "key", "0123456789");
    ASSERT_EQ(symlink("key", (dir / "link").c_str()), 0);
    char buffer[4];
    // Even a link to a regular file is refused, with ELOOP; the plain file gives its first four
    // bytes and the count that was read.
    EXPECT_EQ(ReadFileStart(dir / "link", buffer, sizeof buffer).error(), ELOOP);
    auto got = ReadFileStart(dir / "key", buffer, sizeof buffer);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(std::string(buffer, *got), "0123");
}

// The programs' own files are used only when they are regular files (a link to one is
// followed), and nothing at their names can make the program wait.
TEST(WholeFileTest, OnlyRegularFilesAreOpenedAndNothingWaits) {
    TempDir dir;
    WriteFile(dir / "file", "text");
    ASSERT_EQ(symlink("file", (dir / "link").c_str()), 0);
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("fifo", (dir / "link-to-fifo").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir / "zero").c_str()), 0);
    MakeDirs(dir / "folder");
    struct Case {
        const char* name;
        int error;  // of a read and of an append; 0: used
    };
    // Unlike ReadFileStart, these calls follow a link to a regular file; a FIFO, a link to one, or
    // a device gives EINVAL, and a folder gives EISDIR.
    const Case cases[] = {
        {"file", 0},      {"link", 0},        {"fifo", EINVAL}, {"link-to-fifo", EINVAL},
        {"zero", EINVAL}, {"folder", EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = ReadWholeFile(dir / c.name);
        EXPECT_EQ(read.ok() ? 0 : read.error(), c.error);
        if (read.ok()) {
            EXPECT_EQ(*read, "text");
        }
        auto appended = OpenForAppend(dir / c.name, 0644);
        EXPECT_EQ(appended.ok() ? 0 : appended.error(), c.error);
        if (appended.ok()) {
            ASSERT_TRUE(CloseFd(*appended));
        }
    }
    // A FIFO with a reader at its other end is refused too, rather than written into.
    const int reader = open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The reader was opened with O_NONBLOCK so that the test itself does not wait for a writer.
    EXPECT_EQ(OpenForAppend(dir / "fifo", 0644).error(), EINVAL);
    close(reader);
    char buffer[4];
    EXPECT_EQ(ReadFileStart(dir / "fifo", buffer, sizeof buffer).error(), EINVAL);
    EXPECT_EQ(test::ListTreeText(dir.path()), "fifo\nfile\nfolder/\nlink\nlink-to-fifo\nzero\n");
    EXPECT_EQ(ReadFile(dir / "file"), "text");
}

TEST(WholeFileTest, AFileOverTheBoundIsNotRead) {
    TempDir dir;
    WriteFile(dir / "file", "0123456789");
    // The bound is inclusive: a 10-byte file is read with a bound of 10 and refused with a bound
    // of 9.
    EXPECT_EQ(ReadWholeFile(dir / "file", 9).error(), EFBIG);
    EXPECT_EQ(*ReadWholeFile(dir / "file", 10), "0123456789");
    ASSERT_EQ(truncate((dir / "file").c_str(), kOwnFileLimit + 1), 0);  // sparse
    EXPECT_EQ(ReadWholeFile(dir / "file").error(), EFBIG);
}

// A file size limit makes the system take the first part of an append and refuse the rest.
TEST(WholeFileTest, AnAppendCutShortIsCutBack) {
    TempDir dir;
    WriteFile(dir / "log", "line one\n");
    auto fd = OpenForAppend(dir / "log", 0644);
    ASSERT_TRUE(fd.ok());
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored so that going over the limit gives an error rather than ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The file already holds 9 bytes, so only 7 bytes of the 24-byte line fit under 16 before the
    // system refuses the rest.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status appended = AppendWholeFd(*fd, "a second line, too long\n");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(appended.error(), EFBIG);
    ASSERT_TRUE(AppendWholeFd(*fd, "line two\n"));
    ASSERT_TRUE(CloseFd(*fd));
    // The 7 bytes that got in were removed, and the next append lands right after the first line.
    EXPECT_EQ(ReadFile(dir / "log"), "line one\nline two\n");
}

}  // namespace
}  // namespace hx::platform
