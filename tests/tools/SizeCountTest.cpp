/*
 * Tests the size count of source rows: each test builds a small tree in a temporary folder, counts
 * it through SizeCount with a listener, and checks the files, folders and bytes it reports. Other
 * tests cover the free space of the destinations' file system and the texts that show the figures.
 * CountFast runs the count with true passed to SizeCount and a listener that never cancels and
 * ignores every event, so only the returned figures matter.
 */
#include "tools/SizeCount.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cmath>

#include "platform/Volumes.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"
#include "tests/tools/ToolTestFiles.h"

namespace hx {
namespace {

using common::DestinationRow;
using common::SourceItemRow;
using test::Destination;
using test::Put;
using tools::SizeCount;
using tools::SizeFigures;

// Never asks to cancel and drops every progress event; the Recorder below overrides two of these
// to watch the normal mode.
struct QuietListener : tools::SizeCountListener {
    bool Cancelled() const override { return false; }
    void FolderEntered(const std::string&, const SizeFigures&) override {}
    void FileCounted(const SizeFigures&) override {}
    void SourceFileCounted(const SizeFigures&) override {}
    void Pump() override {}
};

SizeFigures CountFast(const std::vector<SourceItemRow>& rows) {
    QuietListener listener;
    return SizeCount(true).Count(rows, listener);
}

// Builds a source row with only a path and the checked flag; the folder rows used below end in a
// slash.
SourceItemRow Row(const std::string& path, bool checked = true) {
    SourceItemRow row;
    row.path = path;
    row.checked = checked;
    return row;
}

TEST(SizeCount, CountsHiddenFoldersAndNeverFollowsAFolderLink) {
    test::TempDir dir;
    Put(dir / "src/a.txt", std::string(10, 'a'));
    Put(dir / "src/.hidden/b.txt", std::string(20, 'b'));
    // The link inside src points back at src, so following it would recurse without end; the
    // totals show it is neither followed nor counted: 10 + 20 bytes in 2 files and one folder.
    ASSERT_EQ(symlink((dir / "src").c_str(), (dir / "src/loop").c_str()), 0);
    const SizeFigures figures = CountFast({Row(dir / "src/")});
    EXPECT_EQ(figures.files, 2u);
    EXPECT_EQ(figures.folders, 1u);
    EXPECT_EQ(figures.bytes, 30u);
}

TEST(SizeCount, UncheckedAndMissingSourcesAddNothing) {
    test::TempDir dir;
    Put(dir / "src/a.txt", "abc");
    Put(dir / "one.txt", "abc");
    const SizeFigures figures = CountFast({Row(dir / "src/", false), Row(dir / "one.txt", false),
                                           Row(dir / "gone/"), Row(dir / "gone.txt")});
    // Summing the three figures checks in one assertion that unchecked rows and paths that don't
    // exist each add zero.
    EXPECT_EQ(figures.files + figures.folders + figures.bytes, 0u);
}

TEST(SizeCount, SkipsPipesAndCountsNamesThatAreNotUtf8) {
    test::TempDir dir;
    test::MakeDirs(dir / "src");
    // The pipe must add nothing: the figures hold only the 7-byte file whose name isn't valid
    // UTF-8.
    ASSERT_EQ(mkfifo((dir / "src/pipe").c_str(), 0600), 0);
    Put(dir / "src/\xff\xfe.bin", std::string(7, 'x'));
    const SizeFigures figures = CountFast({Row(dir / "src/")});
    EXPECT_EQ(figures.files, 1u);
    EXPECT_EQ(figures.bytes, 7u);
}

TEST(SizeCount, AFolderThatCannotBeListedCountsAsNothing) {
    test::TempDir dir;
    Put(dir / "src/a.txt", "abc");
    Put(dir / "src/closed/b.txt", "abcdef");
    // Both folders go to an ordinary user, and closed then loses every permission bit, so that
    // user can't list it; src still yields a.txt's 3 bytes and one folder.
    test::GiveToUnprivileged(dir / "src", dir.path());
    test::GiveToUnprivileged(dir / "src/closed", dir.path());
    chmod((dir / "src/closed").c_str(), 0);
    // Root lists every folder, so the count runs as an ordinary user.
    const std::string outcome = test::RunUnprivileged([&]() -> std::string {
        const SizeFigures figures = CountFast({Row(dir / "src/")});
        if (figures.files != 1 || figures.bytes != 3 || figures.folders != 1)
            return "counted " + std::to_string(figures.files) + " files, " +
                   std::to_string(figures.bytes) + " bytes";
        return "";
    });
    // Permissions come back before the assertion, so the temporary folder can be cleaned up even
    // when the count was wrong.
    chmod((dir / "src/closed").c_str(), 0755);
    EXPECT_EQ(outcome, "");
}

TEST(SizeCount, NormalModeShowsEachFileAndLetsTheWindowActEveryFourthOddCount) {
    test::TempDir dir;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i"})
        Put(dir / "src/" + name, "x");
    struct Recorder : QuietListener {
        std::vector<std::uint64_t> shown;
        std::vector<std::uint64_t> pumpedAt;
        std::uint64_t files = 0;
        // Keeps the latest file count so Pump can note how many files had been counted when the
        // window was let act.
        void FileCounted(const SizeFigures& f) override { shown.push_back(files = f.files); }
        void Pump() override { pumpedAt.push_back(files); }
    } recorder;
    // false selects the normal mode, which reports each file to the listener.
    SizeCount(false).Count({Row(dir / "src/")}, recorder);
    EXPECT_EQ(recorder.shown, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The file count is odd before entries b, d, f and h: the fourth time lets the window act.
    EXPECT_EQ(recorder.pumpedAt, (std::vector<std::uint64_t>{7}));
}

TEST(SizeCount, FreeSpaceOfTheDestinationsFileSystem) {
    test::TempDir dir;
    struct statvfs info {};
    ASSERT_EQ(statvfs(dir.path().c_str(), &info), 0);
    // Megabytes available to an ordinary user: available blocks times fragment size, divided by
    // 1024 twice.
    const double expected = static_cast<double>(info.f_bavail) * info.f_frsize / 1024 / 1024;
    // A destination not made yet stands for the nearest folder that exists.
    for (const std::string& path : {dir.path() + "/", dir / "not/yet/"}) {
        auto free = tools::DestinationFreeMegabytes({Destination(path)}, platform::SystemVolumes());
        ASSERT_TRUE(free.has_value()) << path;
        // Other programs write meanwhile.
        EXPECT_NEAR(*free, expected, 256) << path;
    }
    // No destinations give no value, and neither does a share path that starts with two slashes.
    EXPECT_FALSE(tools::DestinationFreeMegabytes({}, platform::SystemVolumes()));
    EXPECT_FALSE(
        tools::DestinationFreeMegabytes({Destination("//host/share/")}, platform::SystemVolumes()));
}

TEST(SizeCount, Texts) {
    EXPECT_EQ(tools::CountText(12), "12 個");
    // Bytes are shown without grouping, even just under a mebibyte.
    EXPECT_EQ(tools::ByteText(1048575), "1048575B");
    EXPECT_EQ(tools::KilobyteText(1024), "1024 KB");
    EXPECT_EQ(tools::MegabyteText(1001), "約 1001 MB");
    // Free megabytes round to the nearest whole and group by thousands: 1234567.5 shows as
    // 1,234,568, and 0.4 below as 0.
    EXPECT_EQ(tools::FreeMegabyteText(1234567.5), "約 1,234,568MB");
    EXPECT_EQ(tools::FreeMegabyteText(0.4), "約 0MB");
}

}  // namespace
}  // namespace hx
