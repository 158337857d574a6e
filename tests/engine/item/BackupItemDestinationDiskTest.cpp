#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/item/BackupItem.h"
#include "platform/ErrorText.h"
#include "tests/engine/item/ItemFixture.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScratchDisk.h"

// What a destination disk can do to a backup: keep no times, tell no letter case apart, or go
// away during the run. Each with a stand-in, and where this machine allows, on a real disk.
namespace hx::engine {
namespace {

using test::ListTreeText;
using test::ReadFile;
using test::ScratchDisk;

constexpr char kCaseRefusal[] =
    "バックアップしません（バックアップ先は大文字と小文字を区別しないため、"
    "別の名前のコピーと重なります）  ";
constexpr char kRootLost[] = "バックアップを中止しました（バックアップ先がなくなりました）  ";

std::int64_t MtimeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mtim.tv_sec;
}

int CountWith(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(part) != std::string::npos;
    }));
}

class DestinationDisk : public ItemTest {
protected:
    void Clear() {
        host.pane.clear();
        host.errorLog.clear();
        host.run.ErrorCount = host.run.UpdatedFileCount = 0;
    }
};

// A copy is complete before its time is set: when the time cannot be set it stays, and a line
// says so, since the copy would look newer than the next change of its source.
TEST_F(DestinationDisk, ACopyWhoseTimeCannotBeSetStaysAndGetsALine) {
    for (const unsigned workers : {0u, 2u}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        std::filesystem::remove_all(dir / "dst");
        Clear();
        File(Src("a.txt"), "alpha");
        test::FaultyFileSystem noTimes;
        noTimes.RefuseTimes();
        Engine engineWithoutTimes(host, noTimes);
        engineWithoutTimes.setCopyWorkers(workers);

        EXPECT_TRUE(BackupItem(engineWithoutTimes, args));

        EXPECT_EQ(ReadFile(Dst("a.txt")), "alpha");
        const std::string line = "Error:" + std::to_string(EBADF) + " 更新日時設定  " +
                                 Dst("a.txt") + " --- " + platform::ErrorText(EBADF);
        EXPECT_THAT(host.pane, ::testing::Contains(Copied(Src("a.txt"), Dst("a.txt"))));
        EXPECT_THAT(host.pane, ::testing::Contains(line));
        EXPECT_EQ(host.errorLog, std::vector<std::string>{Logged(line)});
        EXPECT_EQ(host.run.ErrorCount, 1);
        EXPECT_EQ(host.run.UpdatedFileCount, 1);
    }
}

// Two names that differ only in letter case, as files and as folders holding a file of one
// name: where the destination tells case apart both are copied; where it does not, the first
// copy is kept and the second, which would replace it, is refused with a line naming it.
TEST_F(DestinationDisk, ANameThatWouldLandOnTheCopyOfAnotherNameIsRefused) {
    File(Src("Readme.txt"), "first");
    File(Src("README.txt"), "second");
    File(Src("Dir/a.txt"), "dir");
    File(Src("DIR/a.txt"), "DIR");
    File(Src("DIR/b.txt"), "only in DIR");
    for (const bool caseBlind : {false, true}) {
        for (const unsigned workers : {0u, 2u}) {
            SCOPED_TRACE((caseBlind ? "case-blind, " : "case-sensitive, ") +
                         std::to_string(workers) + " workers");
            std::filesystem::remove_all(dir / "dst");
            Clear();
            test::FaultyFileSystem disk;
            if (caseBlind) disk.IgnoreLetterCase();
            Engine onDisk(host, disk);
            onDisk.setCopyWorkers(workers);

            EXPECT_TRUE(BackupItem(onDisk, args));

            if (!caseBlind) {
                EXPECT_EQ(host.run.ErrorCount, 0);
                EXPECT_EQ(host.run.UpdatedFileCount, 5);
                continue;
            }
            // The stand-in keeps both names, so what was not written over shows.
            const bool lowerFirst = disk.committedTargets.end() !=
                                    std::find(disk.committedTargets.begin(),
                                              disk.committedTargets.end(), Dst("Readme.txt"));
            const std::string refusedFile = lowerFirst ? "README.txt" : "Readme.txt";
            const bool dirFirst = disk.committedTargets.end() !=
                                  std::find(disk.committedTargets.begin(),
                                            disk.committedTargets.end(), Dst("Dir/a.txt"));
            const std::string refusedInFolder = dirFirst ? "DIR/a.txt" : "Dir/a.txt";
            EXPECT_THAT(host.pane, ::testing::Contains(kCaseRefusal + Src(refusedFile)));
            EXPECT_THAT(host.pane, ::testing::Contains(kCaseRefusal + Src(refusedInFolder)));
            EXPECT_FALSE(platform::StatPath(Dst(refusedFile)).ok());
            EXPECT_FALSE(platform::StatPath(Dst(refusedInFolder)).ok());
            EXPECT_EQ(ReadFile(Dst("DIR/b.txt")), "only in DIR");
            EXPECT_EQ(host.errorLog.size(), 2u);
            EXPECT_EQ(host.run.ErrorCount, 2);
            EXPECT_EQ(host.run.UpdatedFileCount, 3);
        }
    }
}

// The destination root found at the start goes away after some copies (removed, or another
// folder in its place, as the empty mount point of a disk unmounted): it is not made again,
// nothing goes into what has its name now, one line names it, and the next item does nothing.
TEST_F(DestinationDisk, ARootThatGoesAwayIsNotMadeAgainAndStopsTheRun) {
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 4; ++j)
            File(Src("f" + std::to_string(i) + "/" + std::to_string(j) + ".txt"), "data");
    }
    File(Src("top.txt"), "top");
    struct Case {
        bool replaced;
        unsigned workers;
    };
    for (const Case c : {Case{false, 0}, Case{true, 0}, Case{false, 2}, Case{true, 2}}) {
        SCOPED_TRACE((c.replaced ? "replaced, " : "removed, ") + std::to_string(c.workers) +
                     " workers");
        std::filesystem::remove_all(dir / "dst");
        std::filesystem::remove_all(dir / "away");
        test::MakeDirs(dir / "dst");
        Clear();
        Engine run(host, engine.fs());
        run.setProtectedPaths({});
        run.setCopyWorkers(c.workers);
        host.onPump = [&](test::RecordingHost& h) {
            if (h.run.UpdatedFileCount < 3 || platform::StatPath(dir / "away").ok()) return;
            std::filesystem::rename(dir / "dst", dir / "away");
            if (c.replaced) test::MakeDirs(dir / "dst");
        };

        EXPECT_TRUE(BackupItem(run, args));
        host.onPump = nullptr;
        BackupItemArgs second = args;
        second.sourcePath = Src("f0/");
        EXPECT_TRUE(BackupItem(run, second));

        if (c.replaced)
            EXPECT_EQ(ListTreeText(dir / "dst"), "");
        else
            EXPECT_FALSE(platform::StatPath(dir / "dst").ok());
        const std::string line = kRootLost + (dir / "dst");
        EXPECT_EQ(std::count(host.pane.begin(), host.pane.end(), line), 1);
        EXPECT_EQ(host.errorLog, std::vector<std::string>{Logged(line)});
        EXPECT_EQ(host.run.ErrorCount, 1);
        EXPECT_EQ(CountWith(host.pane, "Error:"), 0);
    }
}

// A root that is missing at the start of a run is made, as before.
TEST_F(DestinationDisk, ARootMissingAtTheStartIsMade) {
    std::filesystem::remove_all(dir / "dst");
    File(Src("sub/a.txt"), "a");
    engine.setProtectedPaths({});

    EXPECT_TRUE(Run());

    EXPECT_EQ(ReadFile(Dst("sub/a.txt")), "a");
    EXPECT_EQ(host.run.ErrorCount, 0);
}

// On a real exFAT disk (through FUSE): copies keep their source's times, so a source replaced
// by a version dated between its first time and the copying time is copied again; and of two
// names that differ only in case, the second is refused instead of written over the first.
TEST_F(DestinationDisk, OnAnExfatDiskTimesAreKeptAndNamesAreNotWrittenOver) {
    ScratchDisk disk(ScratchDisk::Kind::Exfat);
    if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
    args.destinationPath = disk.root() + "/bk";
    const auto onDisk = [&](const std::string& relative) {
        return disk.root() + "/bk/" + relative;
    };
    const std::int64_t tenDaysAgo = std::time(nullptr) - 10 * 86400;
    File(Src("a.txt"), "version 1", tenDaysAgo);
    File(Src("Readme.txt"), "first");
    File(Src("README.txt"), "second");
    engine.setProtectedPaths({});

    EXPECT_TRUE(Run());

    EXPECT_EQ(MtimeOf(onDisk("a.txt")), tenDaysAgo);
    EXPECT_EQ(CountWith(host.pane, kCaseRefusal), 1);
    EXPECT_EQ(host.run.ErrorCount, 1);
    const bool lowerKept = ReadFile(onDisk("Readme.txt")) == "first";
    EXPECT_EQ(ReadFile(onDisk("Readme.txt")), lowerKept ? "first" : "second");

    File(Src("a.txt"), "version 2", tenDaysAgo + 5 * 86400);
    Clear();
    engine.setProtectedPaths({});
    EXPECT_TRUE(Run());

    EXPECT_EQ(ReadFile(onDisk("a.txt")), "version 2");
    EXPECT_EQ(MtimeOf(onDisk("a.txt")), tenDaysAgo + 5 * 86400);
}

// On a real disk unmounted lazily during the run, its mount point left empty behind it: the
// destination folder on it is not made again on the disk beneath, nothing goes into the mount
// point when it is the destination itself, and the run says why it stopped.
TEST_F(DestinationDisk, OnADiskUnmountedDuringTheRunNothingIsWrittenBeneathIt) {
    for (int i = 0; i < 80; ++i) {
        for (int j = 0; j < 50; ++j)
            File(Src("f" + std::to_string(i) + "/" + std::to_string(j)), "data");
        File(Src("top" + std::to_string(i)), "top");
    }
    for (const std::string folder : {"/bk", ""}) {
        ScratchDisk disk(ScratchDisk::Kind::Ext4);
        if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
        const std::string destination = disk.root() + folder;
        SCOPED_TRACE(destination);
        test::MakeDirs(destination);
        args.destinationPath = destination;
        Clear();
        engine.setProtectedPaths({});
        bool detached = false;
        host.onPump = [&](test::RecordingHost& h) {
            if (!detached && h.run.UpdatedFileCount >= 100) detached = disk.DetachLazily();
        };

        EXPECT_TRUE(Run());
        host.onPump = nullptr;

        ASSERT_TRUE(detached);
        EXPECT_EQ(ListTreeText(disk.root()), "");
        EXPECT_LT(host.run.UpdatedFileCount, 4080);
        EXPECT_THAT(host.pane, ::testing::Contains(kRootLost + destination));
        EXPECT_EQ(CountWith(host.pane, "Error:"), 0);
        EXPECT_EQ(host.run.ErrorCount, 1);
    }
}

}  // namespace
}  // namespace hx::engine
