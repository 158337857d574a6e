/*
 * Tests the FaultyFileSystem wrapper. With no faults set, it passes reads, replacements and
 * commits through to the disk while counting calls and bytes. Each Fail call makes one operation
 * return a chosen errno, for one path or for all, until Reset. A failed write, read or commit
 * leaves the old target as it was, with no temporary file beside it.
 */
#include "tests/support/FaultyFileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "tests/support/TempDir.h"

namespace hx::test {
namespace {

class FaultyFileSystemTest : public ::testing::Test {
protected:
    std::string Target() const { return dir / "target.txt"; }
    // Size of the uncommitted temporary file behind a replacement, read through its descriptor;
    // gives 0 if fstat fails.
    std::uint64_t TempSize(platform::ReplacementFile& file) {
        struct stat st;
        return fstat(file.Fd(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    }
    FaultyFileSystem fs;
    TempDir dir;
};

TEST_F(FaultyFileSystemTest, PassesThroughWithoutFaults) {
    WriteFile(dir / "source", "content");
    auto source = fs.OpenRead(dir / "source");
    ASSERT_TRUE(source.ok());
    auto replacement = fs.CreateReplacement(Target());
    ASSERT_TRUE(replacement.ok());
    // CopyFrom moves up to 4096 bytes per call and returns 0 once the source is used up.
    for (;;) {
        auto moved = (*replacement)->CopyFrom(**source, 4096);
        ASSERT_TRUE(moved.ok());
        if (*moved == 0) break;
    }
    ASSERT_TRUE((*replacement)->Write("!", 1).ok());
    ASSERT_TRUE((*replacement)->Commit().ok());
    EXPECT_EQ(ReadFile(Target()), "content!");
    EXPECT_EQ(fs.openReadCalls, 1);
    EXPECT_EQ(fs.createCalls, 1);
    EXPECT_EQ(fs.commitCalls, 1);
    // The 7 content bytes were read. The 8 written are the 7 copied bytes plus the '!'.
    EXPECT_EQ(fs.bytesRead, 7u);
    EXPECT_EQ(fs.bytesWritten, 8u);
    EXPECT_EQ(fs.committedTargets, std::vector<std::string>{Target()});
}

TEST_F(FaultyFileSystemTest, OpenAndCreateFaults) {
    WriteFile(dir / "a", "a");
    WriteFile(dir / "b", "b");
    fs.FailOpenRead(dir / "a", EIO);
    EXPECT_EQ(fs.OpenRead(dir / "a").error(), EIO);
    EXPECT_TRUE(fs.OpenRead(dir / "b").ok());

    // The first fault applies only to a; the later call, with no path, fails every target.
    fs.FailCreateReplacement(EROFS, dir / "a");
    EXPECT_EQ(fs.CreateReplacement(dir / "a").error(), EROFS);
    EXPECT_TRUE(fs.CreateReplacement(dir / "b").ok());
    fs.FailCreateReplacement(EACCES);
    EXPECT_EQ(fs.CreateReplacement(dir / "b").error(), EACCES);

    // Reset clears every fault. Replacements dropped without a commit add no file, so only a and b
    // are listed.
    fs.Reset();
    EXPECT_TRUE(fs.OpenRead(dir / "a").ok());
    EXPECT_TRUE(fs.CreateReplacement(dir / "a").ok());
    EXPECT_EQ(ListTreeText(dir.path()), "a\nb\n");
}

TEST_F(FaultyFileSystemTest, FullDiskAfterSomeBytes) {
    WriteFile(Target(), "old");
    fs.FailWritesAfter(10, ENOSPC);
    auto replacement = fs.CreateReplacement(Target());
    ASSERT_TRUE(replacement.ok());
    EXPECT_TRUE((*replacement)->Write("123456", 6).ok());
    // With a limit of 10 bytes, the first 6 fit. The next 6 cross the limit, so 4 are stored and
    // the call fails with ENOSPC, and each later write fails too.
    auto crossing = (*replacement)->Write("789abc", 6);
    ASSERT_FALSE(crossing.ok());
    EXPECT_EQ(crossing.error(), ENOSPC);
    EXPECT_EQ(TempSize(**replacement), 10u);  // what fitted was stored
    EXPECT_EQ((*replacement)->Write("x", 1).error(), ENOSPC);
    // Dropping the uncommitted replacement leaves the target with its old content and no temporary
    // file.
    replacement->reset();
    EXPECT_EQ(ReadFile(Target()), "old");
    EXPECT_EQ(ListTreeText(dir.path()), "target.txt\n");
}

TEST_F(FaultyFileSystemTest, FullDiskReachesCopyFrom) {
    WriteFile(dir / "source", std::string(5000, 's'));
    fs.FailWritesAfter(3000, ENOSPC);
    auto source = fs.OpenRead(dir / "source");
    ASSERT_TRUE(source.ok());
    auto replacement = fs.CreateReplacement(Target());
    ASSERT_TRUE(replacement.ok());
    std::uint64_t moved = 0;
    int error = 0;
    // Limited to 10 steps so that the loop ends even if no fault ever comes. Two steps of 1024
    // give 2048, the third stores the 952 that still fit, for 3000 in all, and the fourth step
    // fails.
    for (int step = 0; step < 10 && error == 0; ++step) {
        auto got = (*replacement)->CopyFrom(**source, 1024);
        if (got.ok()) {
            moved += *got;
        } else {
            error = got.error();
        }
    }
    EXPECT_EQ(error, ENOSPC);
    EXPECT_EQ(moved, 3000u);
}

TEST_F(FaultyFileSystemTest, ReadFaultReachesReadAndCopyFrom) {
    WriteFile(dir / "source", std::string(5000, 's'));
    fs.FailReadsAfter(1500, EIO);
    auto source = fs.OpenRead(dir / "source");
    ASSERT_TRUE(source.ok());
    char buffer[1000];
    auto first = (*source)->Read(buffer, sizeof buffer);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(*first, 1000u);
    auto replacement = fs.CreateReplacement(Target());
    ASSERT_TRUE(replacement.ok());
    auto second = (*replacement)->CopyFrom(**source, 1000);
    ASSERT_TRUE(second.ok());
    // Reads fail after 1500 bytes. Read gets 1000, CopyFrom gets the remaining 500 as a short
    // count, and the next read of either kind fails with EIO.
    EXPECT_EQ(*second, 500u);
    EXPECT_EQ((*replacement)->CopyFrom(**source, 1000).error(), EIO);
    EXPECT_EQ((*source)->Read(buffer, sizeof buffer).error(), EIO);
}

TEST_F(FaultyFileSystemTest, CommitFaultKeepsTheOldTarget) {
    WriteFile(Target(), "old");
    fs.FailCommit(EIO);
    auto replacement = fs.CreateReplacement(Target());
    ASSERT_TRUE(replacement.ok());
    ASSERT_TRUE((*replacement)->Write("new", 3).ok());
    EXPECT_EQ((*replacement)->Commit().error(), EIO);
    EXPECT_EQ(ReadFile(Target()), "old");
    EXPECT_EQ(ListTreeText(dir.path()), "target.txt\n");
    // A failed commit is not recorded among the committed targets.
    EXPECT_TRUE(fs.committedTargets.empty());
}

}  // namespace
}  // namespace hx::test
