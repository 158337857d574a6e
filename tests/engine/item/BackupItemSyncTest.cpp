/*
 * Checks how sync handles orphans. Orphans are deleted with one pane line and one main-log line
 * each. The tests also cover the delete questions and their run-wide answers, move mode, refusal
 * of unusable move folders, read-only orphans, removal of orphan folders, two items sharing the
 * flat root, and cancelling. Every test starts from keep.txt in both trees plus three orphans in
 * dst/, one of them in sub/. Several tests run a second item and rely on AskBeforeDelete,
 * DeleteAborted and ListDestinationOnce carrying over between calls to Run. The parameterised
 * suite cancels from the pump callback once ten of 200 orphans are dealt with, in each phase.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/item/BackupItem.h"
#include "platform/Attributes.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"
#include "tests/engine/item/ItemFixture.h"

namespace hx::engine {
namespace {

using test::ListTreeText;
using test::ReadFile;
using Lines = std::vector<std::string>;
using Answer = DeletionAnswer;

// A source with one file and a destination holding its copy plus three orphans.
class BackupItemSync : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        host.options.sync = true;
        File(Src("keep.txt"), "keep");
        File(Dst("keep.txt"), "keep");
        File(Dst("o1.txt"), "1");
        File(Dst("o2.txt"), "2");
        File(Dst("sub/o3.txt"), "3");
    }

    std::string Question(const std::string& path) { return path + " を削除しますか?"; }
    std::string Deleted(const std::string& path) { return "ファイル削除  " + path; }
};

TEST_F(BackupItemSync, OrphansAreDeletedWithALineEach) {
    EXPECT_TRUE(Run());

    // The three phase notes each name the source; the deletions follow in listing order, with
    // sub/o3.txt last.
    EXPECT_EQ(host.pane, (Lines{
                             "バックアップ同期情報　取得中...　" + Src(""),
                             "ファイル更新情報　取得中...　" + Src(""),
                             "更新処理中...　" + Src(""),
                             Deleted(Dst("o1.txt")),
                             Deleted(Dst("o2.txt")),
                             Deleted(Dst("sub/o3.txt")),
                         }));
    EXPECT_EQ(host.mainLog, (Lines{Logged(Deleted(Dst("o1.txt"))), Logged(Deleted(Dst("o2.txt"))),
                                   Logged(Deleted(Dst("sub/o3.txt")))}));
    // Without removeOrphanFolders, sub/ stays even though it is now empty.
    EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\nsub/\n");
    EXPECT_TRUE(host.questions.empty());
    // A run clears the flag, so a later item of the same run does not list the destination again.
    EXPECT_FALSE(host.run.ListDestinationOnce);
}

TEST_F(BackupItemSync, QuestionsAnsweredNoThenYesToAll) {
    host.options.askBeforeDelete = true;
    host.answers = {Answer::No, Answer::YesToAll};

    EXPECT_TRUE(Run());

    EXPECT_EQ(host.questions, (Lines{Question(Dst("o1.txt")), Question(Dst("o2.txt"))}));
    EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\no1.txt\nsub/\n");
    EXPECT_EQ(host.mainLog,
              (Lines{Logged(Deleted(Dst("o2.txt"))), Logged(Deleted(Dst("sub/o3.txt")))}));
    // YesToAll switches asking off in the run-wide state, not in the options.
    EXPECT_FALSE(host.run.AskBeforeDelete);

    // Yes to all holds for the rest of the run: the next item deletes without asking.
    host.options.keepTree = true;
    // keepTree places this orphan below its own source path, in the subtree the second item lists.
    File(dir / ("dst/" + platform::StripRoot(Src("orphan.txt"))), "x");
    EXPECT_TRUE(Run());
    // Still two questions, so the second item asked nothing.
    EXPECT_EQ(host.questions.size(), 2u);
    EXPECT_EQ(host.pane.back(), Deleted(dir / ("dst/" + platform::StripRoot(Src("orphan.txt")))));
}

TEST_F(BackupItemSync, AbortEndsTheDeletionsForTheRestOfTheRun) {
    host.options.askBeforeDelete = true;
    host.options.removeOrphanFolders = true;
    host.answers = {Answer::Abort};

    EXPECT_TRUE(Run());

    // Abort writes one line to the pane and one to the main log, and deletes nothing, not even the
    // orphan folder sub/.
    EXPECT_EQ(host.pane.back(), "ファイル削除を中止しました。");
    EXPECT_EQ(host.mainLog, (Lines{Logged("ファイル削除を中止しました。")}));
    EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\no1.txt\no2.txt\nsub/\nsub/o3.txt\n");
    EXPECT_TRUE(host.run.DeleteAborted);

    // A later item of the run, with its own subtree listed, deletes and asks nothing.
    host.options.keepTree = true;
    const std::string orphan = dir / ("dst/" + platform::StripRoot(Src("orphan.txt")));
    File(orphan, "x");
    EXPECT_TRUE(Run());
    // The one question is the first item's; the orphan survives because DeleteAborted stays set.
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(ReadFile(orphan), "x");
}

TEST_F(BackupItemSync, MoveModeMovesOrphansBelowTheMoveFolderWithoutQuestionOrLine) {
    host.options.moveOrphans = true;
    host.options.askBeforeDelete = true;
    host.options.moveFolder = dir / "moved";

    EXPECT_TRUE(Run());

    EXPECT_TRUE(host.questions.empty());
    // Moves ask nothing and write no line, even with askBeforeDelete on.
    EXPECT_EQ(host.pane.size(), 3u);  // the phase notes only
    EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\nsub/\n");
    const std::string moved = dir / ("moved/" + platform::StripRoot(Dst("sub/o3.txt")));
    EXPECT_EQ(ReadFile(moved), "3");
}

TEST_F(BackupItemSync, AMoveFolderThatCannotTakeTheFilesIsRefusedAndNothingMoves) {
    host.options.moveOrphans = true;
    const std::string head = "ファイル移動を行いません（";
    struct Case {
        std::string folder, line;
    };
    // The refused cases are: no folder, a relative path, a folder inside the destination, and the
    // root, which holds the destination too. Each one gives one error line, and nothing moves.
    const Case cases[] = {
        {"", head + "移動先フォルダが指定されていません）"},
        {"moved", head + "移動先フォルダが絶対パスではありません）  moved"},
        {dir / "dst/moved", head + "移動先がバックアップ先の中になります）  " + dir / "dst/moved"},
        {"/", head + "移動先がバックアップ先の中になります）  /"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        host.options.moveFolder = c.folder;
        host.run.ErrorCount = 0;
        host.errorLog.clear();

        EXPECT_TRUE(Run());

        EXPECT_EQ(host.pane.back(), c.line);
        EXPECT_EQ(host.errorLog, (Lines{Logged(c.line)}));
        EXPECT_EQ(host.run.ErrorCount, 1);
        EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\no1.txt\no2.txt\nsub/\nsub/o3.txt\n");
        // Re-armed for the next case, since a run clears it.
        host.run.ListDestinationOnce = true;
    }
}

TEST_F(BackupItemSync, AReadOnlyOrphanIsDeletedOnlyWhenAttributesAreIgnored) {
    // The read-only refusal gives EACCES, code 13, for every user.
    ReadOnly(Dst("o1.txt"));
    const std::string error =
        "Error:13 " + Deleted(Dst("o1.txt")) + " --- " + platform::ErrorText(EACCES);

    EXPECT_TRUE(Run());  // as root too: the read-only refusal is emulated for everyone
    EXPECT_EQ(host.pane[3], error);
    EXPECT_EQ(host.errorLog, (Lines{Logged(error)}));
    EXPECT_EQ(host.run.ErrorCount, 1);
    EXPECT_EQ(ReadFile(Dst("o1.txt")), "1");

    // With attributes ignored, the same orphan is deleted on the next run.
    host.options.deleteIgnoringAttributes = true;
    host.run.ListDestinationOnce = true;
    EXPECT_TRUE(Run());
    EXPECT_EQ(host.pane.back(), Deleted(Dst("o1.txt")));
    EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\nsub/\n");
}

TEST_F(BackupItemSync, AFileKeptAtTheQuestionKeepsItsAttributes) {
    ReadOnly(Dst("o1.txt"));
    host.options.deleteIgnoringAttributes = true;
    host.options.askBeforeDelete = true;
    host.answers = {Answer::No};

    EXPECT_TRUE(Run());

    // Answering No leaves the read-only attribute as it was, even with deleteIgnoringAttributes
    // on.
    EXPECT_TRUE(platform::GetAttributes(Dst("o1.txt")) & platform::kAttrReadOnly);
}

TEST_F(BackupItemSync, FoldersWhoseSourceIsGoneAreRemovedDeepestFirstOnceEmpty) {
    test::MakeDirs(Dst("gone/deeper"));
    test::MakeDirs(Src("kept"));
    test::MakeDirs(Dst("kept"));  // its source folder still exists
    host.options.removeOrphanFolders = true;

    EXPECT_TRUE(Run());

    // Folder removals come last: sub/ (emptied when o3.txt was deleted), then gone/deeper/ before
    // gone/. kept/ stays because src/kept exists.
    EXPECT_EQ(Lines(host.pane.end() - 3, host.pane.end()),
              (Lines{"空フォルダ削除  " + Dst("sub/"), "空フォルダ削除  " + Dst("gone/deeper/"),
                     "空フォルダ削除  " + Dst("gone/")}));
    EXPECT_EQ(host.run.LogLineCount, 3);  // the deletions; folder lines are not counted
    EXPECT_EQ(host.mainLog.back(), Logged("空フォルダ削除  " + Dst("gone/")));
    EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\nkept/\n");
}

TEST_F(BackupItemSync, WithoutKeepTreeTheFirstItemTakesOtherItemsFilesForOrphans) {
    // Two items into one flat root: the root is listed once, by the first item.
    File(dir / "src2/other.txt", "other");
    EXPECT_TRUE(Run());
    EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\nsub/\n");

    // In the same run ListDestinationOnce is already cleared, so this item does not list dst/:
    // late-orphan.txt survives and other.txt is copied in.
    args.sourcePath = dir / "src2/";
    File(Dst("late-orphan.txt"), "x");
    EXPECT_TRUE(Run());
    EXPECT_EQ(ListTreeText(dir / "dst"), "keep.txt\nlate-orphan.txt\nother.txt\nsub/\n");
}

TEST_F(BackupItemSync, CancelBeforeTheDeletionsDeletesNothing) {
    File(Src("big.txt"), "b");
    // Cancel is requested at the first pump, before any orphan is dealt with.
    host.onPump = [](test::RecordingHost& h) { h.run.CancelRequested = true; };
    EXPECT_TRUE(Run());
    EXPECT_EQ(ReadFile(Dst("o1.txt")), "1");
}

// A cancel that comes once ten orphans of 200 are dealt with, in each phase of the sync.
enum class SyncPhase { Deletion, Move, FolderRemoval };

// The parameter picks the phase: files deleted, files moved, or empty folders removed.
class BackupItemSyncCancel : public BackupItemSync, public testing::WithParamInterface<SyncPhase> {
protected:
    static constexpr int kOrphans = 200;

    // Entries left in `folder` (0 when it is gone).
    static int Entries(const std::string& folder) {
        std::error_code error;
        int count = 0;
        // With an error code, a missing folder ends the loop at once, giving 0.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            ++count;
        }
        return count;
    }
};

TEST_P(BackupItemSyncCancel, StopsWithTheNextOrphan) {
    const bool folders = GetParam() == SyncPhase::FolderRemoval;
    host.options.moveOrphans = GetParam() == SyncPhase::Move;
    host.options.moveFolder = dir / "moved";
    host.options.removeOrphanFolders = folders;
    const std::string many = Dst("many/");
    for (int i = 0; i < kOrphans; ++i) {
        const std::string name = many + "o" + std::to_string(i);
        // For folder removal the orphans are empty folders, so only that phase acts on them.
        if (folders)
            test::MakeDirs(name);
        else
            File(name, "x");
    }
    host.onPump = [&](test::RecordingHost& h) {
        // Worked: cancel is requested once at most 200 - 10 = 190 entries are left.
        if (Entries(many) <= kOrphans - 10) h.run.CancelRequested = true;
    };

    EXPECT_TRUE(Run());

    EXPECT_TRUE(host.run.CancelRequested);
    // Exactly 190 remain, so the engine stopped at the next orphan after the cancel.
    EXPECT_EQ(Entries(many), kOrphans - 10);
    if (GetParam() == SyncPhase::Move) {
        // The ten moved orphans sit below moved/ at many/'s path with the root stripped.
        EXPECT_EQ(Entries(dir / ("moved/" + platform::StripRoot(many))), 10);
    }
    EXPECT_EQ(host.run.ErrorCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Phases, BackupItemSyncCancel,
                         testing::Values(SyncPhase::Deletion, SyncPhase::Move,
                                         SyncPhase::FolderRemoval));

}  // namespace
}  // namespace hx::engine
