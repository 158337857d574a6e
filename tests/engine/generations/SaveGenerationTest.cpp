#include "engine/generations/SaveGeneration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Paths.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"

namespace hx::engine {
namespace {

constexpr std::int64_t kT0 = 1700000000;

class SaveGenerationTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::RecordingHost host;
    Engine engine{host};
    std::string folder;  // the destination folder F
    std::string file;    // the destination file T in it

    void SetUp() override {
        folder = dir / "dst/Docs/";
        file = folder + "report.doc";
        test::MakeDirs(folder);
    }

    // The destination file now holds version n, written at its own time.
    void Version(int n, mode_t mode = 0644) {
        chmod(file.c_str(), 0644);
        test::WriteFile(file, "v" + std::to_string(n));
        chmod(file.c_str(), mode);
        test::SetMtime(file, kT0 + n * 100);
    }

    void Save(int count, const std::string& generationFolder = "") {
        const Status saved =
            SaveGeneration(engine, {}, file, folder, "report.doc", count, generationFolder);
        EXPECT_TRUE(saved.ok()) << saved.error();
    }

    // What slots 1 to 4 of `place` hold ("-" for none).
    std::string Slots(const std::string& place) {
        std::string text;
        for (int n = 1; n <= 4; ++n) {
            const std::string slot = place + "report.doc.$[" + std::to_string(n) + "]";
            struct stat st {};
            text += stat(slot.c_str(), &st) == 0 ? test::ReadFile(slot) : "-";
            text += n < 4 ? " " : "";
        }
        return text;
    }
};

TEST_F(SaveGenerationTest, FiveChangesWithThreeSlotsUnderBothRulesAndBothPlaces) {
    struct Case {
        bool overwriteOldest;
        bool generationFolder;
        const char* slots;
    };
    const Case cases[] = {
        {false, false, "v1 v2 v3 -"},  // full: the fourth and fifth versions are not kept
        {true, false, "v4 v5 v3 -"},   // full: the oldest slot is overwritten each time
        {false, true, "v1 v2 v3 -"},
        {true, true, "v4 v5 v3 -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "oldest=" << c.overwriteOldest << " folder=" << c.generationFolder);
        test::TempDir run;
        folder = run / "dst/Docs/";
        file = folder + "report.doc";
        test::MakeDirs(folder);
        const std::string generations = c.generationFolder ? run / "gens/" : "";
        const std::string place =
            c.generationFolder ? generations + platform::StripRoot(folder) : folder;
        host.options.generationsKeepNone = !c.overwriteOldest;
        host.options.generationsOverwriteOldest = c.overwriteOldest;
        bool savingSeen = false;
        host.onPump = [&](test::RecordingHost&) { savingSeen |= engine.state().GenerationSaving; };

        for (int n = 1; n <= 5; ++n) {
            Version(n);
            Save(3, generations);
        }

        EXPECT_EQ(Slots(place), c.slots);
        EXPECT_TRUE(savingSeen);
        EXPECT_FALSE(engine.state().GenerationSaving);
        // Each generation carries the time of the version it holds.
        struct stat st {};
        ASSERT_EQ(stat((place + "report.doc.$[3]").c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, kT0 + 300);
    }
}

TEST_F(SaveGenerationTest, CountOneOverwritesSlotOneEveryTime) {
    host.options.generationsOverwriteOldest = true;
    for (int n = 1; n <= 3; ++n) {
        Version(n);
        Save(1);
    }
    EXPECT_EQ(Slots(folder), "v3 - - -");
}

TEST_F(SaveGenerationTest, CountsOutsideTheRangeKeepOneSlot) {
    for (bool oldest : {false, true}) {
        test::TempDir run;
        folder = run / "dst/";
        file = folder + "report.doc";
        test::MakeDirs(folder);
        host.options.generationsOverwriteOldest = oldest;
        for (int n = 1; n <= 3; ++n) {
            Version(n);
            Save(oldest ? -5 : 0);
        }
        EXPECT_EQ(Slots(folder), oldest ? "v3 - - -" : "v1 - - -") << "oldest=" << oldest;
    }
}

TEST_F(SaveGenerationTest, AVersionAlreadyKeptIsNotSavedAgain) {
    // A changed file a filter keeps from being copied stays "changed" run after run.
    host.options.generationsOverwriteOldest = true;
    Version(1);
    Save(3);
    Version(2);
    for (int run = 0; run < 4; ++run)
        Save(3);
    EXPECT_EQ(Slots(folder), "v1 v2 - -");
}

TEST_F(SaveGenerationTest, OnlyTheSameBytesMakeAVersionAlreadyKept) {
    // Every version here has one size and one time, as restored times, fixed-time build
    // outputs and 2-second file systems give them.
    const std::string big(3 << 20, 'b');
    std::string bigOtherEnd = big;
    bigOtherEnd.back() = 'e';
    enum class Fault { None, SlotUnopenable, ReadFailsMidway };
    struct Case {
        const char* what;
        std::string kept;     // slot 1
        std::string current;  // the copy about to be replaced
        Fault fault;
        int error;        // of the save
        bool secondSlot;  // the current version went to slot 2
    };
    const Case cases[] = {
        {"the same bytes", "v1", "v1", Fault::None, 0, false},
        {"another first byte", "v1", "v2", Fault::None, 0, true},
        {"another last byte, past the first block read", big, bigOtherEnd, Fault::None, 0, true},
        {"the same bytes, the slot unreadable", "v1", "v1", Fault::SlotUnopenable, 0, true},
        // Not taken as kept: the copy into slot 2 then fails too, so the copy stays as it is.
        {"the same bytes, a read failing midway", big, big, Fault::ReadFailsMidway, EIO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir run;
        folder = run / "dst/";
        file = folder + "report.doc";
        test::MakeDirs(folder);
        const std::string slot1 = folder + "report.doc.$[1]";
        const std::string slot2 = folder + "report.doc.$[2]";
        test::WriteFile(slot1, c.kept);
        test::SetMtime(slot1, kT0);
        test::WriteFile(file, c.current);
        test::SetMtime(file, kT0);
        test::FaultyFileSystem faulty;
        if (c.fault == Fault::SlotUnopenable) faulty.FailOpenRead(slot1, EACCES);
        if (c.fault == Fault::ReadFailsMidway) faulty.FailReadsAfter(big.size(), EIO);
        Engine faultyEngine{host, faulty};

        EXPECT_EQ(SaveGeneration(faultyEngine, {}, file, folder, "report.doc", 3, "").error(),
                  c.error);

        struct stat st {};
        ASSERT_EQ(stat(slot2.c_str(), &st) == 0, c.secondSlot);
        if (c.secondSlot) {
            EXPECT_TRUE(test::ReadFile(slot2) == c.current);
        }
        EXPECT_TRUE(test::ReadFile(slot1) == c.kept);
        EXPECT_TRUE(test::ReadFile(file) == c.current);
    }
}

TEST_F(SaveGenerationTest, TheComparisonWithASlotKeepsTheWindowAnsweringAndStopsOnCancel) {
    // Slot 1 looks like the version by size and time, so only its bytes can tell.
    const std::string big(3 << 20, 'b');
    const std::string slot1 = folder + "report.doc.$[1]";
    const std::string slot2 = folder + "report.doc.$[2]";
    test::WriteFile(slot1, big);
    test::SetMtime(slot1, kT0);
    test::WriteFile(file, big);
    test::SetMtime(file, kT0);
    struct Case {
        bool cancel;  // at the first pump
        int error;
        int fewestPumps, mostPumps;
    };
    const Case cases[] = {
        // One for each block read, none of them a copy's: the version is kept.
        {false, 0, 3, 100},
        // Stopped before the second block.
        {true, ECANCELED, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancel);
        host.pumps = 0;
        host.onPump = [&](test::RecordingHost& h) { h.run.CancelRequested = c.cancel; };

        EXPECT_EQ(SaveGeneration(engine, {}, file, folder, "report.doc", 3, "").error(), c.error);

        EXPECT_GE(host.pumps, c.fewestPumps);
        EXPECT_LE(host.pumps, c.mostPumps);
        EXPECT_TRUE(host.captions.empty()) << "no copy began";
        struct stat st {};
        EXPECT_NE(stat(slot2.c_str(), &st), 0);
        EXPECT_TRUE(test::ReadFile(file) == big);
    }
}

TEST_F(SaveGenerationTest, ReadOnlyVersionsStillRotate) {
    host.options.generationsOverwriteOldest = true;
    for (int n = 1; n <= 3; ++n) {
        Version(n, 0444);
        Save(2);
    }
    EXPECT_EQ(Slots(folder), "v3 v2 - -");
    struct stat st {};
    ASSERT_EQ(stat((folder + "report.doc.$[1]").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);  // the generation keeps the version's attributes
}

TEST_F(SaveGenerationTest, ALinkPlantedAtAReadOnlySlotIsReplacedAndWhatItLeadsToKeepsItsMode) {
    host.options.generationsOverwriteOldest = true;
    // As like version 1 as a file can look: its size and time.
    const std::string outside = dir / "outside.txt";
    test::WriteFile(outside, "o1");
    test::SetMtime(outside, kT0 + 100);
    ASSERT_EQ(chmod(outside.c_str(), 0444), 0);
    const std::string slot = folder + "report.doc.$[1]";
    ASSERT_EQ(symlink(outside.c_str(), slot.c_str()), 0);
    Version(1);

    Save(1);

    struct stat st {};
    ASSERT_EQ(lstat(slot.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(test::ReadFile(slot), "v1");
    ASSERT_EQ(stat(outside.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(test::ReadFile(outside), "o1");
}

TEST_F(SaveGenerationTest, AGenerationFolderThatCannotBeMadeKeepsNothing) {
    test::WriteFile(dir / "blocker", "a file where the folder should be");
    Version(1);
    EXPECT_EQ(SaveGeneration(engine, {}, file, folder, "report.doc", 3, dir / "blocker/").error(),
              ENOTDIR);
    EXPECT_EQ(test::ListTreeText(dir.path()), "blocker\ndst/\ndst/Docs/\ndst/Docs/report.doc\n");
    EXPECT_FALSE(engine.state().GenerationSaving);
}

TEST_F(SaveGenerationTest, AFailedCopyLeavesOnlyTheErrorCode) {
    test::FaultyFileSystem faulty;
    Engine faultyEngine{host, faulty};
    faulty.FailCreateReplacement(ENOSPC);
    Version(1);

    EXPECT_EQ(SaveGeneration(faultyEngine, {}, file, folder, "report.doc", 2, "").error(), ENOSPC);

    EXPECT_EQ(faulty.createCalls, 2);  // slot 1, then slot 2
    EXPECT_EQ(host.run.LastErrorCode, ENOSPC);
    EXPECT_TRUE(host.pane.empty());
    EXPECT_EQ(host.run.ErrorCount, 0);
    EXPECT_EQ(Slots(folder), "- - - -");
}

}  // namespace
}  // namespace hx::engine
