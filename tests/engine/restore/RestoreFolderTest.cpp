/*
 * Tests of RestoreFolder, which copies the backup folder bk/ into a restore folder, checking the
 * lines it shows in the pane, the progress bar, the run's counters and what lands on disk. Each
 * test starts from the tree SetUp builds. Some tests inject faults through the fixture's `faulty`
 * file system, and some drop privileges so that permission errors are real. Others set
 * `host.onPump` to cancel the run or to look at the disk while the restore is under way.
 */
#include "engine/restore/RestoreFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/ErrorText.h"
#include "tests/engine/restore/RestoreFixture.h"
#include "tests/support/Unprivileged.h"

namespace hx::engine {
namespace {

using test::ListTreeText;
using test::ReadFile;

// A backup folder bk/ with a generation file, a read-only file, an empty folder and a
// subfolder, and an empty restore folder out/.
class RestoreFolderTest : public RestoreFixture {
protected:
    // The backup holds the four files the restore tests count: a.txt, its generation a.txt.$[1],
    // the read-only ro.txt and sub/b.txt. It also holds the folder empty/, which has no files.
    // out/ already exists, so no folder line is shown for the restore folder itself.
    void SetUp() override {
        File("bk/a.txt", "a");
        File("bk/a.txt.$[1]", "a-old");
        test::MakeDirs(dir / "bk/empty");
        File("bk/ro.txt", "read-only");
        // Marked read-only only after File has written it, so that the restore has a read-only
        // source whose attribute must reach the copy.
        ReadOnly(dir / "bk/ro.txt");
        File("bk/sub/b.txt", "b");
        test::MakeDirs(dir / "out");
    }

    // ASSERT_TRUE inside a void helper returns only from this helper, so a failed call still lets
    // the calling test go on. The attribute word also carries the archive bit.
    static void ReadOnly(const std::string& path) {
        ASSERT_TRUE(
            platform::SetAttributes(path, platform::kAttrReadOnly | platform::kAttrArchive));
    }

    // The pane line of one copied file; Restored("sub/b.txt") gives dir/bk/sub/b.txt -->
    // dir/out/sub/b.txt.
    std::string Restored(const std::string& relative) {
        return Bk(relative) + " --> " + Out(relative);
    }
};

// Only files are restored, so empty/ never appears. A folder line for out/sub comes just before
// the first file placed in it.
TEST_F(RestoreFolderTest, RestoresTheTreeAsItLiesWithoutItsEmptyFolders) {
    EXPECT_TRUE(Restore());

    EXPECT_EQ(host.pane, (Lines{
                             "リストアファイル　取得中..." + Out(""),
                             "復元処理中...　" + Out(""),
                             Restored("a.txt"),
                             Restored("a.txt.$[1]"),
                             Restored("ro.txt"),
                             "フォルダ作成...　" + Out("sub"),
                             Restored("sub/b.txt"),
                         }));
    // The listing names paths relative to out/, with a trailing slash on folders, so the missing
    // "empty/" shows up directly.
    EXPECT_EQ(ListTreeText(dir / "out"), "a.txt\na.txt.$[1]\nro.txt\nsub/\nsub/b.txt\n");
    EXPECT_EQ(ReadFile(Out("a.txt.$[1]")), "a-old");
    EXPECT_TRUE(platform::GetAttributes(Out("ro.txt")) & platform::kAttrReadOnly);
    // The copy keeps the backed-up file time, kT0, and not the time of the copy.
    EXPECT_EQ(platform::StatPath(Out("sub/b.txt"))->mtime.tv_sec, kT0);
    // One step per file restored, none while listing: the bar follows the copies.
    EXPECT_EQ(host.progressPosition, 4);
    // Both counts are 4 because only the four files take a step; listing the tree and making sub
    // add none.
    EXPECT_EQ(host.progressMax, 4);
    EXPECT_EQ(host.run.UpdatedFileCount, 4);
    EXPECT_TRUE(host.mainLog.empty());
}

// Between the runs ro.txt changes in the backup, a.txt in the backup loses its read-only bit, and
// the restored a.txt gains one.
TEST_F(RestoreFolderTest, ASecondRestoreReplacesReadOnlyFilesAndGivesTheBackedUpAttributes) {
    EXPECT_TRUE(Restore());
    File("bk/ro.txt", "read-only v2");
    ReadOnly(Bk("ro.txt"));
    ASSERT_TRUE(platform::SetAttributes(Bk("a.txt"), platform::kAttrArchive));
    ReadOnly(Out("a.txt"));  // a target the user made read-only meanwhile
    // The pane and the bar position are reset so that the second run's lines and steps stand
    // alone. progressMax is set again by the restore.
    host.pane.clear();
    host.progressPosition = 0;

    // out/sub exists now, so the expected pane has no folder line.
    EXPECT_TRUE(Restore());

    EXPECT_EQ(host.pane, (Lines{
                             "リストアファイル　取得中..." + Out(""),
                             "復元処理中...　" + Out(""),
                             Restored("a.txt"),
                             Restored("a.txt.$[1]"),
                             Restored("ro.txt"),
                             Restored("sub/b.txt"),
                         }));
    EXPECT_EQ(ReadFile(Out("ro.txt")), "read-only v2");
    EXPECT_TRUE(platform::GetAttributes(Out("ro.txt")) & platform::kAttrReadOnly);
    // The backed-up attributes win over the target's, so a target the user made read-only is both
    // overwritten and made writable.
    EXPECT_FALSE(platform::GetAttributes(Out("a.txt")) & platform::kAttrReadOnly);
    EXPECT_EQ(host.progressPosition, 4);
    EXPECT_EQ(host.run.ErrorCount, 0);
}

// The source fails at open, so the existing target keeps the user's content while the other files
// are still restored.
TEST_F(RestoreFolderTest, AFileThatCannotBeReadGetsAnErrorLineAndTheRestGoesOn) {
    File("out/a.txt", "user's");
    faulty.FailOpenRead(Bk("a.txt"), EIO);

    EXPECT_TRUE(Restore());

    // pane[2] is the first line after the two header lines. Its code 5 is EIO, and the system's
    // text for that error follows the "---".
    EXPECT_EQ(host.pane[2], "Error:5 " + Restored("a.txt") + " --- " + platform::ErrorText(EIO));
    EXPECT_EQ(ReadFile(Out("a.txt")), "user's");
    EXPECT_EQ(ReadFile(Out("sub/b.txt")), "b");
    EXPECT_EQ(host.run.ErrorCount, 1);
}

// Mode 0 stops the listing only for an unprivileged user, which is why the restore runs as one.
// The lambda returns "" on success, or else a word saying which check failed.
TEST_F(RestoreFolderTest, ABackupFolderThatCannotBeReadIsReported) {
    File("bk/locked/x.txt", "x");
    test::GiveToUnprivileged(dir / "out", dir.path());
    chmod(Bk("locked").c_str(), 0);
    const std::string outcome = test::RunUnprivileged([&]() -> std::string {
        RestoreFolder(engine, Bk(""), dir / "out");
        const std::string line =
            "Error:13 " + Bk("locked/") + " --- " + platform::ErrorText(EACCES);
        // The error line's place among the other lines is not fixed, so it is searched for. It
        // names the folder with a trailing slash.
        if (std::find(host.pane.begin(), host.pane.end(), line) == host.pane.end())
            return "no error line";
        return host.run.ErrorCount == 1 ? "" : "error count";
    });
    // The folder is made readable again after the run so that the temporary tree can be walked
    // afterwards.
    chmod(Bk("locked").c_str(), 0755);
    EXPECT_EQ(outcome, "");
}

// A folder link in the restore folder is replaced by a real folder, as in a backup; a read-only
// file with stored flags behind it, named like a restored file, keeps its mode and its flags.
TEST_F(RestoreFolderTest, ASymlinkInTheRestoreFolderLeadsNoChangeOutsideIt) {
    test::MakeDirs(dir / "outside");
    // The modes given here are the ones checked at the end, to show that nothing outside out/ was
    // touched.
    ASSERT_EQ(chmod((dir / "outside").c_str(), 0751), 0);
    File("outside/b.txt", "not restored");
    ASSERT_EQ(chmod((dir / "outside/b.txt").c_str(), 0640), 0);
    // On a file of mode 0640, the read-only attribute clears the write bits and gives 0440. The
    // system flag is stored as an extended attribute, read below as "S".
    ASSERT_TRUE(platform::SetAttributes(dir / "outside/b.txt", platform::kAttrReadOnly |
                                                                   platform::kAttrSystem |
                                                                   platform::kAttrArchive));
    const auto flagsOf = [](const std::string& path) {
        char value[16] = {};
        // A missing attribute or a failed read gives an empty string.
        const ssize_t n = getxattr(path.c_str(), "user.hx2000.attrib", value, sizeof value);
        return n < 0 ? std::string() : std::string(value, static_cast<std::size_t>(n));
    };
    ASSERT_EQ(flagsOf(dir / "outside/b.txt"), "S");
    // out/sub becomes a link to outside/, so a restore that followed the link would write
    // outside/b.txt.
    ASSERT_EQ(symlink((dir / "outside").c_str(), Out("sub").c_str()), 0);

    EXPECT_TRUE(Restore());

    // The folder line before sub/b.txt shows that a real folder replaced the link.
    EXPECT_EQ(host.pane.end()[-2], "フォルダ作成...　" + Out("sub"));
    EXPECT_EQ(host.pane.back(), Restored("sub/b.txt"));
    EXPECT_EQ(ListTreeText(dir / "out"), "a.txt\na.txt.$[1]\nro.txt\nsub/\nsub/b.txt\n");
    EXPECT_EQ(ReadFile(Out("sub/b.txt")), "b");
    EXPECT_EQ(host.run.ErrorCount, 0);
    EXPECT_EQ(ListTreeText(dir / "outside"), "b.txt\n");
    EXPECT_EQ(ReadFile(dir / "outside/b.txt"), "not restored");
    EXPECT_EQ(platform::StatPath(dir / "outside/b.txt")->mode, 0440u);
    EXPECT_EQ(flagsOf(dir / "outside/b.txt"), "S");
    EXPECT_EQ(platform::StatPath(dir / "outside")->mode, 0751u);
}

TEST_F(RestoreFolderTest, RestoringAFolderOntoItselfSkipsEveryFileWithoutALine) {
    // The source and the target are the same folder, so only the two header lines appear and a.txt
    // keeps its content.
    EXPECT_TRUE(RestoreFolder(engine, Bk(""), dir / "bk"));
    EXPECT_EQ(host.pane.size(), 2u);
    EXPECT_EQ(ReadFile(Bk("a.txt")), "a");
}

TEST_F(RestoreFolderTest, RestoredFoldersKeepTheModesOfTheBackedUpOnes) {
    File("bk/private/key", "secret");
    File("bk/private/deeper/key2", "secret");
    ASSERT_EQ(chmod(Bk("private").c_str(), 0700), 0);
    ASSERT_EQ(chmod(Bk("private/deeper").c_str(), 0750), 0);
    ASSERT_EQ(chmod(Bk("sub").c_str(), 0755), 0);
    ASSERT_EQ(chmod(Out("").c_str(), 0751), 0);
    std::vector<std::uint32_t> whileFilling;  // the new folder's mode while files go in
    // Each pump samples the mode of out/sub once that folder exists, giving the mode it has while
    // files are being placed in it.
    host.onPump = [&](test::RecordingHost&) {
        if (auto info = platform::StatPath(Out("sub"))) whileFilling.push_back(info->mode);
    };

    EXPECT_TRUE(Restore());

    for (const char* folder : {"private", "private/deeper", "sub"})
        EXPECT_EQ(platform::StatPath(Out(folder))->mode, platform::StatPath(Bk(folder))->mode)
            << folder;
    // out/ was not made by the restore, so its mode 0751 is left as the user set it.
    EXPECT_EQ(platform::StatPath(Out(""))->mode, 0751u);  // the user's own folder
    ASSERT_FALSE(whileFilling.empty());
    // A new folder stays at 0700 while it is filled and only then takes its backed-up mode, here
    // 0755 for sub.
    EXPECT_TRUE(std::all_of(whileFilling.begin(), whileFilling.end(),
                            [](std::uint32_t mode) { return mode == 0700; }));
}

TEST_F(RestoreFolderTest, TemporaryFilesOfAKilledRestoreGoWhereTheRestoreWrites) {
    // The names removed start with a dot, then ".hx2000-", six characters and ".tmp", in each
    // folder the restore writes into.
    File("out/.hx2000-Kil1ed.tmp", "torn");
    File("out/sub/.hx2000-Kil2ed.tmp", "torn");
    // Names like ours that are not ours stay.
    File("out/hx2000-Kil1ed.tmp", "user's");
    File("out/sub/.hx2000-Kil2e.tmp", "user's");
    File("out/sub/.hx2000-Kil2ed.tmp.txt", "user's");

    EXPECT_TRUE(Restore());

    EXPECT_EQ(ListTreeText(dir / "out"),
              "a.txt\na.txt.$[1]\nhx2000-Kil1ed.tmp\nro.txt\nsub/\nsub/.hx2000-Kil2e.tmp\n"
              "sub/.hx2000-Kil2ed.tmp.txt\nsub/b.txt\n");
}

TEST_F(RestoreFolderTest, CancelEndsTheRestoreBeforeTheNextPair) {
    host.onPump = [](test::RecordingHost& h) {
        // Three pane lines are the two header lines plus a.txt's line.
        if (h.pane.size() == 3)  // once the first file is restored
            h.run.CancelRequested = true;
    };
    // A cancelled restore still returns true.
    EXPECT_TRUE(Restore());
    EXPECT_EQ(ListTreeText(dir / "out"), "a.txt\n");
    EXPECT_EQ(host.run.UpdatedFileCount, 1);
}

// Three files below sub/deeper give the run time to be cancelled between them.
TEST_F(RestoreFolderTest, FoldersACancelledRestoreMadeTakeTheirBackedUpModes) {
    for (int i = 0; i < 3; ++i)
        File("bk/sub/deeper/f" + std::to_string(i), "f");
    ASSERT_EQ(chmod(Bk("sub").c_str(), 0755), 0);
    ASSERT_EQ(chmod(Bk("sub/deeper").c_str(), 0750), 0);
    host.onPump = [this](test::RecordingHost& h) {
        // The cancel comes as soon as f0 is on disk, so f2 is never reached.
        if (platform::IsExistingFile(Out("sub/deeper/f0"))) h.run.CancelRequested = true;
    };

    EXPECT_TRUE(Restore());

    ASSERT_TRUE(host.run.CancelRequested);
    EXPECT_FALSE(platform::IsExistingFile(Out("sub/deeper/f2")));
    // Even after a cancel, the folders already made leave their temporary mode behind and take the
    // backed-up mode.
    for (const char* folder : {"sub", "sub/deeper"})
        EXPECT_EQ(platform::StatPath(Out(folder))->mode, platform::StatPath(Bk(folder))->mode)
            << folder;
}

// A destination that cannot take a folder (a read-only file system, a folder the user may not
// write into) is told once per folder, by its name and the system's reason; the files beneath
// it are not tried one by one.
TEST_F(RestoreFolderTest, AFolderThatCannotBeMadeGetsOneLineAndNothingBeneathItIsTried) {
    File("bk/sub/deeper/c.txt", "c");
    File("bk/other/d.txt", "d");
    // Every folder made below out/ fails with EROFS, while files placed directly in out/ still
    // succeed.
    faulty.FailMakeFolderBelow(EROFS, Out(""));

    EXPECT_TRUE(Restore());

    const auto unmade = [](const std::string& folder) {
        return "Error:30 フォルダ作成  " + folder + " --- " + platform::ErrorText(EROFS);
    };
    // Exactly one error line appears per top-level folder (code 30, EROFS), and none for
    // sub/deeper or for any file below it.
    EXPECT_THAT(host.pane, ::testing::UnorderedElementsAre(
                               "リストアファイル　取得中..." + Out(""), "復元処理中...　" + Out(""),
                               Restored("a.txt"), Restored("a.txt.$[1]"), Restored("ro.txt"),
                               unmade(Out("other")), unmade(Out("sub"))));
    EXPECT_THAT(faulty.folderAttempts, ::testing::UnorderedElementsAre(Out("other"), Out("sub")));
    EXPECT_EQ(host.run.ErrorCount, 2);
    // Files below folders that could not be made still take their progress steps, so the bar ends
    // full.
    EXPECT_EQ(host.progressPosition, host.progressMax);  // the files passed over count as done
    EXPECT_EQ(ListTreeText(dir / "out"), "a.txt\na.txt.$[1]\nro.txt\n");
}

// The restore folder's own files failed where its subfolders' were restored: half a restore.
TEST_F(RestoreFolderTest, ARestoreFolderNotMadeYetIsMadeFirstOrNothingIsRestored) {
    // Neither new/ nor new/out exists, so both get a folder line before the restore line. The
    // listing line names the target with a trailing slash.
    const std::string target = dir / "new/out";
    const auto restored = [&](const std::string& relative) {
        return Bk(relative) + " --> " + target + "/" + relative;
    };
    EXPECT_TRUE(RestoreFolder(engine, Bk(""), target));

    EXPECT_EQ(host.pane, (Lines{
                             "リストアファイル　取得中..." + target + "/",
                             "フォルダ作成...　" + dir / "new",
                             "フォルダ作成...　" + target,
                             "復元処理中...　" + target + "/",
                             restored("a.txt"),
                             restored("a.txt.$[1]"),
                             restored("ro.txt"),
                             "フォルダ作成...　" + target + "/sub",
                             restored("sub/b.txt"),
                         }));
    EXPECT_EQ(ListTreeText(target), "a.txt\na.txt.$[1]\nro.txt\nsub/\nsub/b.txt\n");
    EXPECT_EQ(host.run.ErrorCount, 0);

    // A restore folder that cannot be made.
    host.pane.clear();
    // Every folder below dir now fails, so other/ cannot be made and the restore stops after its
    // single error line.
    faulty.FailMakeFolderBelow(EROFS, dir / "");
    EXPECT_TRUE(RestoreFolder(engine, Bk(""), dir / "other/out"));

    EXPECT_EQ(host.pane,
              (Lines{
                  "リストアファイル　取得中..." + dir / "other/out/",
                  "Error:30 フォルダ作成  " + dir / "other" + " --- " + platform::ErrorText(EROFS),
              }));
    EXPECT_EQ(host.run.ErrorCount, 1);
    // The counter is not reset between runs. Its 4 are the first restore's, so the second restored
    // no file.
    EXPECT_EQ(host.run.UpdatedFileCount, 4);  // the first restore's only
    EXPECT_FALSE(platform::StatPath(dir / "other"));
}

TEST_F(RestoreFolderTest, AFolderTheUserMayNotWriteIntoIsNamedWithTheSystemsReason) {
    test::GiveToUnprivileged(dir / "out", dir.path());
    // The restore folder is made unwritable, so only an unprivileged user fails to make out/sub
    // there.
    chmod((dir / "out").c_str(), 0555);
    const std::string outcome = test::RunUnprivileged([&]() -> std::string {
        RestoreFolder(engine, Bk(""), dir / "out");
        const std::string line =
            "Error:13 フォルダ作成  " + Out("sub") + " --- " + platform::ErrorText(EACCES);
        int folderLines = 0;
        for (const std::string& text : host.pane) {
            // The files under the failed folder must never be tried, and out/sub must get no
            // folder line other than the expected error line.
            if (text.find("sub/b.txt") != std::string::npos) return "tried: " + text;
            if (text.find("フォルダ作成") != std::string::npos && text != line)
                return "line: " + text;
            folderLines += text == line;
        }
        return folderLines == 1 ? "" : std::to_string(folderLines) + " folder lines";
    });
    chmod((dir / "out").c_str(), 0755);
    EXPECT_EQ(outcome, "");
}

}  // namespace
}  // namespace hx::engine
