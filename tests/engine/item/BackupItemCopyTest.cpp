/*
 * Checks that BackupItem, driven through the fixture's Run() with `args` and `host.options`,
 * copies a source tree to the destination and reports on it. Each test makes files under Src(),
 * sets the options, runs, then checks what the recording host gathered (pane lines, main log,
 * error log, counters, pauses and progress) and the destination tree as ListTreeText lists it.
 * Host counters and destination files carry over from one Run to the next, so tests that loop
 * clear or reset what they compare. Some tests change options during a run through `args.pause` or
 * `host.onPump`, which fire between copies.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/cipher/CipherKey.h"
#include "engine/item/BackupItem.h"
#include "engine/item/ItemContext.h"
#include "platform/Attributes.h"
#include "platform/Cp932.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"
#include "tests/engine/item/ItemFixture.h"

namespace hx::engine {
namespace {

using test::ListTreeText;
using test::ReadFile;
using Lines = std::vector<std::string>;

class BackupItemCopy : public ItemTest {};

TEST_F(BackupItemCopy, FirstBackupCopiesTheTreeWithPaneAndLogLines) {
    File(Src(".cfg/c"), "c");
    File(Src("a.txt"), "alpha");
    test::MakeDirs(Src("empty"));
    File(Src("sub/b.txt"), "beta");
    args.delay = 5;

    EXPECT_TRUE(Run());

    // Folders are created just before their first file, and names come in byte order, so ".cfg"
    // ('.' is 0x2E) comes before "a.txt".
    EXPECT_EQ(host.pane, (Lines{
                             "ファイル更新情報　取得中...　" + Src(""),
                             "更新処理中...　" + Src(""),
                             "フォルダ作成...　" + Dst(".cfg"),
                             Copied(Src(".cfg/c"), Dst(".cfg/c")),
                             Copied(Src("a.txt"), Dst("a.txt")),
                             "フォルダ作成...　" + Dst("sub"),
                             Copied(Src("sub/b.txt"), Dst("sub/b.txt")),
                         }));
    // The main log takes only the copy lines, not the two status lines or the folder lines.
    EXPECT_EQ(host.mainLog, (Lines{
                                Logged(Copied(Src(".cfg/c"), Dst(".cfg/c"))),
                                Logged(Copied(Src("a.txt"), Dst("a.txt"))),
                                Logged(Copied(Src("sub/b.txt"), Dst("sub/b.txt"))),
                            }));
    EXPECT_TRUE(host.errorLog.empty());
    // The empty source folder gets no copy without `emptyFolders`.
    EXPECT_EQ(ListTreeText(dir / "dst"), ".cfg/\n.cfg/c\na.txt\nsub/\nsub/b.txt\n");
    EXPECT_EQ(ReadFile(Dst("sub/b.txt")), "beta");
    // One pause of `args.delay` follows each copied file: three files give {5, 5, 5}, and the two
    // folder creations add none.
    EXPECT_EQ(pauses, (std::vector<int>{5, 5, 5}));
    // Only files count as updated: three files, not the two folders.
    EXPECT_EQ(host.run.UpdatedFileCount, 3);
    EXPECT_EQ(host.run.ErrorCount, 0);
}

TEST_F(BackupItemCopy, SimpleLogViewAndLoggingOffLeaveOnlyWhatTheyMust) {
    File(Src("a.txt"), "alpha");
    File(Src("b.txt"), "beta");
    struct Case {
        bool simple, logging;
        std::size_t paneLines, logLines;
    };
    // With the simple view, the pane keeps only the two status lines and the main log stays empty
    // even with logging on. With logging off, the pane still shows both status lines and one line
    // per copy, which makes 4.
    for (const Case c : {Case{true, true, 2, 0}, Case{false, false, 4, 0}}) {
        host.pane.clear();
        host.mainLog.clear();
        // Removing both copies makes each pass copy both files again. The counter is not reset, so
        // two passes of two files reach 4.
        std::filesystem::remove_all(dir / "dst/a.txt");
        std::filesystem::remove_all(dir / "dst/b.txt");
        args.simpleLogView = c.simple;
        host.run.LogEnabled = c.logging;
        EXPECT_TRUE(Run());
        EXPECT_EQ(host.pane.size(), c.paneLines) << "simple=" << c.simple;
        EXPECT_EQ(host.mainLog.size(), c.logLines) << "simple=" << c.simple;
        EXPECT_EQ(ReadFile(Dst("b.txt")), "beta");
    }
    EXPECT_EQ(host.run.UpdatedFileCount, 4);
}

TEST_F(BackupItemCopy, EmptyFoldersAreCopiedWhenAskedUnlessExcluded) {
    test::MakeDirs(Src("empty"));
    test::MakeDirs(Src("skipped"));
    host.options.emptyFolders = true;
    args.exclusions = {false, {{true, Src("skipped")}}};

    EXPECT_TRUE(Run());

    EXPECT_EQ(ListTreeText(dir / "dst"), "empty/\n");
    // Index 2 is the first line after the two status lines, so "skipped" made no folder line
    // before "empty".
    EXPECT_EQ(host.pane[2], "フォルダ作成...　" + Dst("empty"));
}

// Seven source files are made and only keep.txt passes. Each filter drops one file: .tmp by
// extension, *.bak by mask, excl/ by the list, big.txt by size, old.txt by date and ro.txt by
// attribute.
TEST_F(BackupItemCopy, EachFilterExcludesSilentlyYetCountsForTheProgress) {
    File(Src("keep.txt"), "keep");
    File(Src("skip.tmp"), "extension");
    File(Src("note.bak"), "mask");
    File(Src("excl/x.txt"), "list");
    File(Src("big.txt"), std::string(1024, 'b'));
    File(Src("old.txt"), "date", 946684800);  // 2000-01-01, before the picker's date
    File(Src("ro.txt"), "attributes");
    ReadOnly(Src("ro.txt"));
    args.extensionList = {".tmp"};
    host.options.nameMasks = "*.bak";
    args.exclusions = {true, {{true, Src("excl")}}};
    args.sizeExclusion = true;
    // big.txt is exactly 1024 bytes and is still excluded, so the size limit includes its bound.
    args.size = 1;  // files of at least 1 KiB
    args.sizeMode = 1;
    host.options.dateExclusion = true;
    host.options.excludeFromDate = false;     // exclude files dated before the date
    host.options.exclusionDate = 1262304000;  // 2010-01-01
    host.options.attributeExclusion = true;
    host.options.excludeReadOnly = true;
    host.run.ShowProgress = true;

    EXPECT_TRUE(Run());

    EXPECT_EQ(host.pane, (Lines{
                             "ファイル更新情報　取得中...　" + Src(""),
                             "更新処理中...　" + Src(""),
                             Copied(Src("keep.txt"), Dst("keep.txt")),
                         }));
    EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\n");
    // The progress advances for every source file, excluded or not, which gives 7 and not 1.
    EXPECT_EQ(host.progressPosition, 7);
}

TEST_F(BackupItemCopy, AttributeConversionGivesTheChosenAttributes) {
    File(Src("a.txt"), "alpha");
    ASSERT_TRUE(platform::SetAttributes(Src("a.txt"), platform::kAttrArchive));
    host.options.convertAttributes = true;
    host.options.convertReadOnly = true;
    host.options.convertArchive = false;
    host.options.convertSystem = true;

    EXPECT_TRUE(Run());

    const std::uint32_t word = platform::GetAttributes(Dst("a.txt"));
    EXPECT_TRUE(word & platform::kAttrReadOnly);
    EXPECT_FALSE(word & platform::kAttrHidden);
    // System and archive are checked only where the destination keeps user extended attributes.
    // The source's archive bit is dropped because conversion is on with archive unticked.
    if (platform::UserAttributesSupported(Dst("a.txt"))) {
        EXPECT_TRUE(word & platform::kAttrSystem);
        EXPECT_FALSE(word & platform::kAttrArchive);
    }
    EXPECT_EQ(ReadFile(Dst("a.txt")), "alpha");
}

TEST_F(BackupItemCopy, AnOptionChangedDuringTheRunAppliesToTheFilesThatFollow) {
    File(Src("a.txt"), "alpha");
    File(Src("b.txt"), "beta");
    args.delay = 1;
    // The pause after the first copy is the moment the user ticks the box.
    args.pause = [this](int) { host.options.convertAttributes = true; };
    host.options.convertReadOnly = false;
    ASSERT_TRUE(platform::SetAttributes(Src("a.txt"), platform::kAttrReadOnly));
    ASSERT_TRUE(platform::SetAttributes(Src("b.txt"), platform::kAttrReadOnly));

    EXPECT_TRUE(Run());

    EXPECT_TRUE(platform::GetAttributes(Dst("a.txt")) & platform::kAttrReadOnly);
    EXPECT_FALSE(platform::GetAttributes(Dst("b.txt")) & platform::kAttrReadOnly);
}

TEST_F(BackupItemCopy, ASecondRunCopiesChangedFilesInTheChosenCaseAndKeepsAGeneration) {
    File(Src("Readme.TXT"), "v1");
    File(Src("same.txt"), "same");
    args.nameCase = kNameLower;
    args.generations = true;
    args.generationCount = 2;
    EXPECT_TRUE(Run());
    host.pane.clear();
    host.mainLog.clear();

    // The later time marks the file as changed. same.txt keeps its time, so it is neither copied
    // nor given a generation.
    File(Src("Readme.TXT"), "v2", kT0 + 60);
    EXPECT_TRUE(Run());

    EXPECT_EQ(host.pane, (Lines{
                             "ファイル更新情報　取得中...　" + Src(""),
                             "更新処理中...　" + Src(""),
                             Copied(Src("Readme.TXT"), Dst("readme.txt")),
                         }));
    EXPECT_EQ(ReadFile(Dst("readme.txt")), "v2");
    // The copy replaced by the second run moves to the generation slot "$[1]" under the lowered
    // name.
    EXPECT_EQ(ReadFile(Dst("readme.txt.$[1]")), "v1");
    EXPECT_EQ(ListTreeText(dir / "dst"), "readme.txt\nreadme.txt.$[1]\nsame.txt\n");
}

TEST_F(BackupItemCopy, VersionsOfOneSizeAndTimeAreEachKeptOnce) {
    // Tools that restore times, fixed-time build outputs and 2-second file systems give
    // different versions one size and one time.
    auto key = DeriveCipherKey("0123456789ABCDEF0123456789ABCDEF");
    ASSERT_TRUE(key);
    args.compareMode = kCompareAlways;
    args.generations = true;
    args.generationCount = 6;
    for (bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted ? "encrypted" : "plain");
        std::filesystem::remove_all(dir / "dst");
        test::MakeDirs(dir / "dst");
        args.encryption = encrypted ? TCryptItem{true, 1, *key} : TCryptItem{};
        std::vector<std::string> stored;  // the copy after each run, as stored
        for (int run = 1; run <= 7; ++run) {
            // Runs 1–5 each store a new version. With kCompareAlways, runs 6 and 7 copy the same
            // bytes again.
            const int version = std::min(run, 5);  // runs 6 and 7 find version 5 again
            File(Src("a.bin"), std::string(4096, static_cast<char>('0' + version)));
            EXPECT_TRUE(Run());
            stored.push_back(ReadFile(Dst("a.bin")));
        }
        // Run 6 kept version 5, which no slot held yet; run 7 found it kept.
        for (int n = 1; n <= 5; ++n) {
            // Slot n holds the copy stored after run n, so the slots run oldest first. Comparing
            // stored bytes lets the encrypted pass use the same check.
            EXPECT_TRUE(ReadFile(Dst("a.bin.$[" + std::to_string(n) + "]")) == stored[n - 1]) << n;
        }
        // Six slots are allowed, but a version already held in a slot gets none, so slots stop at
        // five.
        EXPECT_FALSE(std::filesystem::exists(Dst("a.bin.$[6]")));
        EXPECT_EQ(host.run.ErrorCount, 0);
    }
}

TEST_F(BackupItemCopy, ASourceWrittenAfter2107IsNewerThanItsOlderCopy) {
    // This is past the unsigned 32-bit range of seconds: 4432244400 − 4294967296 = 137277104 would
    // land in 1974 and look older than the copy.
    constexpr std::int64_t k2110 = 4432244400;
    for (int rule : {kCompareTime, kCompareTimeAndSize}) {
        SCOPED_TRACE(rule);
        args.compareMode = rule;
        File(Src("a.txt"), "written in 2110", k2110);
        File(Dst("a.txt"), "older");
        host.run.UpdatedFileCount = 0;

        EXPECT_TRUE(Run());
        EXPECT_EQ(ReadFile(Dst("a.txt")), "written in 2110");
        EXPECT_EQ(host.run.UpdatedFileCount, 1);

        // The copy now carries that time, so it is up to date.
        EXPECT_TRUE(Run());
        // The counter stays at 1 because the copy's stored time now matches the source's.
        EXPECT_EQ(host.run.UpdatedFileCount, 1);
    }
}

TEST_F(BackupItemCopy, KeepingTheSourceTreePlacesTheItemBelowTheRootByItsPath) {
    File(Src("a.txt"), "alpha");
    host.options.keepTree = true;

    EXPECT_TRUE(Run());

    // With keepTree, the copy goes below the destination at the source's full path with its root
    // removed.
    const std::string placed = dir / ("dst/" + platform::StripRoot(Src("a.txt")));
    EXPECT_EQ(ReadFile(placed), "alpha");
}

TEST_F(BackupItemCopy, TheRootsAnItemWritesBeneathEndInOneSeparator) {
    struct Case {
        std::string destination;
        std::string generationFolder;
        std::string destRoot;
        std::string generationRoot;
    };
    const Case cases[] = {
        {"/", "", "/", ""},  // a root destination gets no second separator
        {dir / "dst", "", dir / "dst/", ""},
        {dir / "dst/", dir / "gens", dir / "dst/", dir / "gens/"},
        {dir / "dst", "gens", dir / "dst/", ""},  // a relative generation folder is no root
    };
    // The source does not exist, so the run copies nothing and only leaves the roots to check.
    args.sourcePath = Src("missing-file");  // nothing to copy: only the roots are looked at
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination + " " + c.generationFolder);
        args.destinationPath = c.destination;
        args.generationFolder = c.generationFolder;

        EXPECT_TRUE(Run());

        // The context is built again from the engine and args to read the roots the item computes.
        const ItemContext item = ItemContextFor(engine, args);
        EXPECT_EQ(item.roots.destRoot, c.destRoot);
        EXPECT_EQ(item.roots.generationRoot, c.generationRoot);
    }
}

TEST_F(BackupItemCopy, RetryReplacesAReadOnlyCopyOrTheFailureIsReported) {
    for (const bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "retry" : "no retry");
        File(Src("a.txt"), "new", kT0 + 60);
        File(Dst("a.txt"), "old");
        ReadOnly(Dst("a.txt"));
        host.pane.clear();
        host.errorLog.clear();
        host.run.ErrorCount = 0;
        args.retry = retry;

        EXPECT_TRUE(Run());

        // EACCES comes from writing over the read-only copy. The line is the copy line followed by
        // the error text, prefixed with the code.
        const std::string error = "Error:13 " + Copied(Src("a.txt"), Dst("a.txt")) + " --- " +
                                  platform::ErrorText(EACCES);
        if (retry) {
            EXPECT_EQ(ReadFile(Dst("a.txt")), "new");
            EXPECT_EQ(host.pane.back(), Copied(Src("a.txt"), Dst("a.txt")));
            EXPECT_TRUE(host.errorLog.empty());
            EXPECT_EQ(host.run.ErrorCount, 0);
            // The replaced copy ends with the source's attributes.
            EXPECT_FALSE(platform::GetAttributes(Dst("a.txt")) & platform::kAttrReadOnly);
        } else {
            EXPECT_EQ(ReadFile(Dst("a.txt")), "old");
            EXPECT_EQ(host.pane.back(), error);
            EXPECT_EQ(host.errorLog, (Lines{Logged(error)}));
            EXPECT_EQ(host.run.ErrorCount, 1);
        }
        // Restoring write permission lets the next pass write the destination copy again.
        chmod(Dst("a.txt").c_str(), 0644);
    }
}

TEST_F(BackupItemCopy, AnEncryptingItemAndADecryptingItemGiveBackTheSource) {
    const std::string content(100, 'q');
    File(Src("a.txt"), content);
    auto key = DeriveCipherKey("0123456789ABCDEF0123456789ABCDEF");
    ASSERT_TRUE(key);
    args.encryption = TCryptItem{true, 1, *key};
    EXPECT_TRUE(Run());
    // 100 bytes of content become 104 on disk, so encryption adds 4 bytes here.
    EXPECT_EQ(ReadFile(Dst("a.txt")).size(), 104u);
    EXPECT_NE(ReadFile(Dst("a.txt")), content);

    // The encrypted tree is itself backed up with decryption.
    args.sourcePath = dir / "dst/";
    args.destinationPath = dir / "plain";
    // Mode 2 decrypts, and the earlier Run used mode 1 to encrypt. The same key is kept.
    args.encryption.mode = 2;
    test::MakeDirs(dir / "plain");
    host.pane.clear();
    EXPECT_TRUE(Run());

    EXPECT_EQ(ReadFile(dir / "plain/a.txt"), content);
    EXPECT_EQ(host.pane.back(), Copied(Dst("a.txt"), dir / "plain/a.txt"));
    // The counter is not reset between the two runs, so it counts one file from each.
    EXPECT_EQ(host.run.UpdatedFileCount, 2);
}

// Every copy would be its own source: nothing would ever be backed up, and no line would say so.
TEST_F(BackupItemCopy, ADestinationThatIsTheSourceFolderIsRefusedWithOneErrorLine) {
    File(Src("a.txt"), "alpha");
    ASSERT_EQ(symlink(Src("").c_str(), (dir / "to-src").c_str()), 0);
    args.compareMode = kCompareAlways;
    host.run.ShowProgress = true;
    host.options.sync = true;
    // The source folder is named directly, through a symlink and through "..". Each must be
    // recognised as the same folder.
    for (const std::string& dest : {dir / "src", dir / "to-src", dir / "dst/../src"}) {
        SCOPED_TRACE(dest);
        args.destinationPath = dest;
        host.pane.clear();
        host.errorLog.clear();
        host.run.ErrorCount = 0;

        EXPECT_TRUE(Run());

        const std::string line =
            "バックアップしません（バックアップ先がバックアップ元と同じフォルダです）  " + dest +
            "/";
        // No status lines appear, so the refusal comes before the scan. With sync and
        // kCompareAlways set, the checks below confirm the source is left as it was.
        EXPECT_EQ(host.pane, std::vector<std::string>{line});
        EXPECT_EQ(host.errorLog, std::vector<std::string>{Logged(line)});
        EXPECT_EQ(host.run.ErrorCount, 1);
        EXPECT_EQ(host.run.UpdatedFileCount, 0);
        EXPECT_EQ(ListTreeText(Src("")), "a.txt\n");
        EXPECT_EQ(ReadFile(Src("a.txt")), "alpha");
    }
}

TEST_F(BackupItemCopy, CancelEndsTheItemBeforeTheNextPair) {
    engine.setCopyWorkers(0);  // copies in flight on worker threads would still land
    File(Src("a.txt"), "alpha");
    File(Src("b.txt"), "beta");
    // The cancel is requested once the first file is counted, so b.txt is never started. A cancel
    // is not counted as an error.
    host.onPump = [](test::RecordingHost& h) {
        if (h.run.UpdatedFileCount == 1) h.run.CancelRequested = true;
    };
    EXPECT_TRUE(Run());
    EXPECT_EQ(ListTreeText(dir / "dst"), "a.txt\n");
    EXPECT_EQ(host.run.ErrorCount, 0);
}

TEST_F(BackupItemCopy, ControlCharactersInNamesAreEscapedInPaneAndLog) {
    File(Src("a\nb.txt"), "x");
    EXPECT_TRUE(Run());
    // The newline is shown as "\x0a" in pane and log, while the copied file keeps the real newline
    // in its name.
    const std::string line = Copied(Src("a\\x0ab.txt"), Dst("a\\x0ab.txt"));
    EXPECT_EQ(host.pane.back(), line);
    EXPECT_EQ(host.mainLog, (Lines{Logged(line)}));
    EXPECT_EQ(ReadFile(Dst("a\nb.txt")), "x");
}

TEST_F(BackupItemCopy, ALogLineBecomesCp932WithQuestionMarksForTheRest) {
    File(Src("日本語한.txt"), "x");
    EXPECT_TRUE(Run());
    ASSERT_EQ(host.mainLog.size(), 1u);
    const std::string expected = Src("") + "\x93\xfa\x96\x7b\x8c\xea?.txt --> " + Dst("") +
                                 "\x93\xfa\x96\x7b\x8c\xea?.txt 2023\x94\x4e" + "11\x8c\x8e" +
                                 "14\x93\xfa 22\x8e\x9e" + "13\x95\xaa" + "20\x95\x62";
    // mainLog holds UTF-8. Converting the single line and comparing bytes checks that a character
    // with no CP932 form becomes one '?'.
    EXPECT_EQ(platform::Utf8ToCp932Lossy(host.mainLog[0]), expected);
}

}  // namespace
}  // namespace hx::engine
