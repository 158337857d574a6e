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

struct TwinRuns {
    const char* what;
    const char* changed;  // before the second run, newer; "" for none
    bool keptHeld;        // the first run saw only the later names, the others came after
};

constexpr TwinRuns kTwinRuns[] = {
    {"unchanged", "", false},
    {"README.txt newer", "README.txt", false},
    {"Readme.txt newer", "Readme.txt", false},
    {"DIR/a.txt newer", "DIR/a.txt", false},
    {"Dir/a.txt newer", "Dir/a.txt", false},
    {"the names first in byte order come later", "", true},
};

class DestinationDisk : public ItemTest {
protected:
    void Clear() {
        host.pane.clear();
        host.allPaneLines.clear();
        host.errorLog.clear();
        host.run.ErrorCount = host.run.UpdatedFileCount = 0;
    }
    // Two runs over names that differ only in letter case, as files and as folders, onto the
    // destination `bk` made fresh, sync on. Of each pair one name is backed up every run and
    // the other refused with a line every run, whichever of them changed before the second run:
    // the first in byte order, or the one whose copy the destination holds under its name.
    void RunTwice(Engine& onDisk, const TwinRuns& runs, const std::string& bk);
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

void DestinationDisk::RunTwice(Engine& onDisk, const TwinRuns& runs, const std::string& bk) {
    std::filesystem::remove_all(dir / "src");
    std::filesystem::remove_all(bk);
    File(Src("Readme.txt"), "lower");
    File(Src("Dir/a.txt"), "Dir");
    const auto addUpper = [&](std::int64_t mtime) {
        File(Src("README.txt"), "upper", mtime);
        File(Src("DIR/a.txt"), "DIR", mtime);
        File(Src("DIR/b.txt"), "only in DIR", mtime);
    };
    if (!runs.keptHeld) addUpper(kT0);
    const std::string keptFile = runs.keptHeld ? "Readme.txt" : "README.txt";
    const std::string keptFolder = runs.keptHeld ? "Dir/" : "DIR/";
    const std::string refusedFile = runs.keptHeld ? "README.txt" : "Readme.txt";
    const std::string refusedFolder = runs.keptHeld ? "DIR/" : "Dir/";
    host.options.sync = true;
    host.run.AskBeforeDelete = false;
    args.destinationPath = bk;
    for (const int run : {1, 2}) {
        SCOPED_TRACE("run " + std::to_string(run));
        if (run == 2 && runs.keptHeld) addUpper(kT0 + 3600);
        if (run == 2 && *runs.changed) File(Src(runs.changed), "changed", kT0 + 3600);
        Clear();
        onDisk.setProtectedPaths({});

        EXPECT_TRUE(BackupItem(onDisk, args));

        // The disk keeps each copy under the name it was made with.
        EXPECT_EQ(ListTreeText(bk), keptFolder + "\n" + keptFolder + "a.txt\n" +
                                        (runs.keptHeld ? "" : keptFolder + "b.txt\n") + keptFile +
                                        "\n");
        EXPECT_EQ(ReadFile(bk + "/" + keptFile), ReadFile(Src(keptFile)));
        EXPECT_EQ(ReadFile(bk + "/" + keptFolder + "a.txt"), ReadFile(Src(keptFolder + "a.txt")));
        if (run == 1 && runs.keptHeld) {
            EXPECT_EQ(host.run.ErrorCount, 0);
        } else {
            EXPECT_THAT(host.pane, ::testing::Contains(kCaseRefusal + Src(refusedFile)));
            EXPECT_THAT(host.pane, ::testing::Contains(kCaseRefusal + Src(refusedFolder)));
            EXPECT_EQ(host.errorLog.size(), 2u);
            EXPECT_EQ(host.run.ErrorCount, 2);
        }
        EXPECT_EQ(CountWith(host.pane, "ファイル削除"), 0);
    }
}

// Where the destination tells case apart, every name is copied; where it does not, the same
// name is kept in every run (the stand-in keeps both names, so a copy made of the other shows).
TEST_F(DestinationDisk, OfNamesAlikeButForLetterCaseTheSameOneIsKeptEveryRun) {
    for (const unsigned workers : {0u, 2u}) {
        test::FaultyFileSystem disk;
        Engine onDisk(host, disk);
        onDisk.setCopyWorkers(workers);
        for (std::size_t i = 0; i < std::size(kTwinRuns); ++i) {
            SCOPED_TRACE(std::string(kTwinRuns[i].what) + ", " + std::to_string(workers) +
                         " workers");
            disk.IgnoreLetterCase();
            RunTwice(onDisk, kTwinRuns[i], dir / ("dst" + std::to_string(i)));
        }
        disk.Reset();
        Clear();
        args.destinationPath = dir / "dst";
        std::filesystem::remove_all(dir / "dst");
        onDisk.setProtectedPaths({});
        EXPECT_TRUE(BackupItem(onDisk, args));
        EXPECT_EQ(host.run.ErrorCount, 0);
        EXPECT_EQ(host.run.UpdatedFileCount, 5);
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

// The same two runs on a real exFAT disk, which finds a copy by any case of its name: a name
// not kept would be compared with the kept name's copy and written over it.
TEST_F(DestinationDisk, OnAnExfatDiskTheSameNameIsKeptEveryRun) {
    ScratchDisk disk(ScratchDisk::Kind::Exfat);
    if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
    engine.setCopyWorkers(2);
    for (std::size_t i = 0; i < std::size(kTwinRuns); ++i) {
        SCOPED_TRACE(kTwinRuns[i].what);
        RunTwice(engine, kTwinRuns[i], disk.root() + "/bk" + std::to_string(i));
    }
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
        // The pane is cleared every 150 lines, and the lines written after this one (folder
        // lines held back for the copies in flight) can clear it.
        EXPECT_THAT(host.allPaneLines, ::testing::Contains(kRootLost + destination));
        EXPECT_EQ(CountWith(host.allPaneLines, "Error:"), 0);
        EXPECT_EQ(host.run.ErrorCount, 1);
    }
}

}  // namespace
}  // namespace hx::engine
