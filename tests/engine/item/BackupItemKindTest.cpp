/*
 * Checks how a backup item treats destination copies whose kind no longer matches the source. With
 * sync, the mismatched copy is deleted or moved as an orphan and the source is copied in the same
 * run. Without sync, the copy stays and an error line is written. MakeTrees rebuilds both trees,
 * and Cp places each copy in the flat or the kept-tree layout according to host.options.keepTree,
 * so keepTree must be set before MakeTrees is called. A pane of exactly three lines, the phase
 * notes, marks a run that did nothing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/item/BackupItem.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"
#include "tests/engine/item/ItemFixture.h"

namespace hx::engine {
namespace {

namespace fs = std::filesystem;
using test::ListTreeText;
using test::ReadFile;
using Lines = std::vector<std::string>;
using Answer = DeletionAnswer;

// Copies whose kind differs from their source's: a folder t1/ where the source now has a file
// t1, and a file t2 where the source now has a folder t2/.
class BackupItemKind : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // Builds the trees in the default layout; cases that change keepTree call MakeTrees again
        // after setting it.
        MakeTrees();
    }

    void MakeTrees() {
        // Both trees are cleared first, so a case loop can rebuild them from scratch.
        fs::remove_all(dir / "src");
        fs::remove_all(dir / "dst");
        File(Src("t1"), "now a file");
        File(Cp("t1/old.txt"), "old");
        File(Cp("t1/deeper/older.txt"), "older");
        File(Src("t2/new.txt"), "new");
        File(Cp("t2"), "was a file");
    }

    // Where the copy of the source's `relative` lies in the layout of the options.
    std::string Cp(const std::string& relative) {
        // With keepTree the copy sits below dst/ at the source's full path with its root stripped,
        // for example dir/dst/<source path without root>/t1; otherwise it sits at Dst(relative) in
        // the flat layout.
        return host.options.keepTree ? dir / ("dst/" + platform::StripRoot(Src(relative)))
                                     : Dst(relative);
    }

    std::string Deleted(const std::string& path) { return "ファイル削除  " + path; }
    std::string Removed(const std::string& folder) { return "空フォルダ削除  " + folder; }
    bool InPane(const std::string& line) const {
        return std::find(host.pane.begin(), host.pane.end(), line) != host.pane.end();
    }
    // The lines of the run after its three phase notes.
    Lines Said() const { return Lines(host.pane.begin() + 3, host.pane.end()); }
    std::string NoCopy(int code, const std::string& source, const std::string& dest) {
        // Matches the line written for a failed copy: the code, both paths, then the platform text
        // for that code.
        return "Error:" + std::to_string(code) + " " + source + " --> " + dest + " --- " +
               platform::ErrorText(code);
    }
};

TEST_F(BackupItemKind, UnderSyncTheOtherKindGoesAsAnOrphanAndTheSourceIsCopiedInTheSameRun) {
    struct Case {
        const char* name;
        bool removeOrphanFolders;
        unsigned workers;
        bool keepTree;
    };
    // Each case changes one setting from the first: orphan-folder removal, the copy worker count,
    // or the kept-tree layout.
    const Case cases[] = {
        {"emptied folders removed", true, 0, false},
        {"emptied folders kept", false, 0, false},
        {"with copy workers", true, 4, false},
        {"in the source's own tree", true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.options.keepTree = c.keepTree;
        // keepTree is set before MakeTrees because Cp places the copies by it.
        MakeTrees();
        host.pane.clear();
        host.mainLog.clear();
        // A run clears this flag (see the sync tests), so every run that must find orphans sets it
        // again first.
        host.run.ListDestinationOnce = true;
        host.options.sync = true;
        host.options.removeOrphanFolders = c.removeOrphanFolders;
        engine.setCopyWorkers(c.workers);

        EXPECT_TRUE(Run());

        // The Removed lines are expected even when removeOrphanFolders is false, because the
        // folder t1/ stands where the file t1 must be copied. The order is deletions first
        // (deepest file first), then emptied folders deepest first, then the copies.
        EXPECT_EQ(Said(), (Lines{
                              Deleted(Cp("t1/deeper/older.txt")),
                              Deleted(Cp("t1/old.txt")),
                              Deleted(Cp("t2")),
                              Removed(Cp("t1/deeper/")),
                              Removed(Cp("t1/")),
                              Copied(Src("t1"), Cp("t1")),
                              "フォルダ作成...　" + Cp("t2"),
                              Copied(Src("t2/new.txt"), Cp("t2/new.txt")),
                          }));
        // The listing is relative to the copy root, with folders marked by a trailing slash: t2
        // has turned from a file into a folder holding new.txt.
        EXPECT_EQ(ListTreeText(Cp("")), "t1\nt2/\nt2/new.txt\n");
        EXPECT_EQ(ReadFile(Cp("t1")), "now a file");
        EXPECT_EQ(ReadFile(Cp("t2/new.txt")), "new");
        EXPECT_EQ(host.run.ErrorCount, 0);
        // The main log begins with the first deletion, in the same text the pane shows.
        EXPECT_EQ(host.mainLog.front(), Logged(Deleted(Cp("t1/deeper/older.txt"))));

        // Converged: the next run has nothing to do.
        host.pane.clear();
        host.run.ListDestinationOnce = true;
        EXPECT_TRUE(Run());
        EXPECT_EQ(host.pane.size(), 3u);
    }
}

// With the default options and no sync, copying the file t1 onto the folder t1/ fails with EISDIR.
// Copying new.txt below the file t2 fails with ENOTDIR. That is one error each, and the old copies
// are left in place.
TEST_F(BackupItemKind, WithoutSyncTheCopyOfTheOtherKindStaysWithAnErrorLine) {
    EXPECT_TRUE(Run());

    EXPECT_TRUE(InPane(NoCopy(EISDIR, Src("t1"), Dst("t1"))));
    EXPECT_TRUE(InPane(NoCopy(ENOTDIR, Src("t2/new.txt"), Dst("t2/new.txt"))));
    EXPECT_EQ(host.run.ErrorCount, 2);
    EXPECT_EQ(ReadFile(Dst("t1/old.txt")), "old");
    EXPECT_EQ(ReadFile(Dst("t2")), "was a file");
}

TEST_F(BackupItemKind, TheOrphansQuestionDecidesAndAbortStopsOnlyTheDeletions) {
    host.options.sync = true;
    host.options.removeOrphanFolders = true;
    host.options.askBeforeDelete = true;
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        const char* tree;
        int errors;
        std::size_t questions;
    };
    const char* untouched = "orphan.txt\nt1/\nt1/deeper/\nt1/deeper/older.txt\nt1/old.txt\nt2\n";
    // Worked cases: four orphans (older.txt, old.txt, t2, orphan.txt) answered No give four
    // questions; Abort stops after the first; YesToAll stops asking at once. Wherever the clashing
    // copies remain, their two copy errors count as they do without sync.
    const Case cases[] = {
        {"no to each", {Answer::No, Answer::No, Answer::No, Answer::No}, untouched, 2, 4},
        {"abort at the first", {Answer::Abort}, untouched, 2, 1},
        {"yes to all", {Answer::YesToAll}, "t1\nt2/\nt2/new.txt\n", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTrees();
        // An orphan that clashes with nothing, so the questions cover more than the kind clashes.
        File(Dst("orphan.txt"), "o");
        host.answers.assign(c.answers.begin(), c.answers.end());
        host.questions.clear();
        // These run-wide fields carry over between runs, and YesToAll or Abort change them, so
        // each case resets them.
        host.run.ErrorCount = 0;
        host.run.AskBeforeDelete = true;
        host.run.DeleteAborted = false;
        host.run.ListDestinationOnce = true;

        EXPECT_TRUE(Run());

        EXPECT_EQ(ListTreeText(dir / "dst"), c.tree);
        // Kept, the copies of the other kind fail as without sync.
        EXPECT_EQ(host.run.ErrorCount, c.errors);
        EXPECT_EQ(host.questions.size(), c.questions);
        EXPECT_EQ(host.questions.front(), Dst("t1/deeper/older.txt") + " を削除しますか?");
        // Only an Abort answer leaves the run-wide abort flag set.
        EXPECT_EQ(host.run.DeleteAborted, c.answers[0] == Answer::Abort);
    }
}

// In move mode the displaced copies keep their kinds below the move folder, at the destination's
// path with its root stripped, and the source copies take their places without error.
TEST_F(BackupItemKind, InMoveModeTheOtherKindIsMovedAwayBeforeTheCopy) {
    host.options.sync = true;
    host.options.moveOrphans = true;
    host.options.moveFolder = dir / "moved";

    EXPECT_TRUE(Run());

    EXPECT_EQ(ListTreeText(dir / "dst"), "t1\nt2/\nt2/new.txt\n");
    const std::string moved = dir / ("moved/" + platform::StripRoot(Dst("")));
    EXPECT_EQ(ListTreeText(moved), "t1/\nt1/deeper/\nt1/deeper/older.txt\nt1/old.txt\nt2\n");
    EXPECT_EQ(ReadFile(moved + "t2"), "was a file");
    EXPECT_EQ(host.run.ErrorCount, 0);
}

TEST_F(BackupItemKind, AKindChangedBackConvergesAndTheMoveFolderKeepsEveryVersion) {
    struct Case {
        const char* name;
        bool move;
        bool removeOrphanFolders;
    };
    const Case cases[] = {
        {"deleted", false, true},
        {"moved, emptied folders removed", true, true},
        {"moved, emptied folders kept", true, false},
    };
    // The moved tree mirrors the destination's path below dir/moved with the root stripped, as in
    // the move-mode test above.
    const std::string moved = dir / ("moved/" + platform::StripRoot(Dst("")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTrees();
        // Each case starts without a move folder, so any name clash comes only from this case's
        // two runs.
        fs::remove_all(dir / "moved");
        host.options.sync = true;
        host.options.moveOrphans = c.move;
        host.options.moveFolder = dir / "moved";
        host.options.removeOrphanFolders = c.removeOrphanFolders;
        host.run.ErrorCount = 0;
        host.run.ListDestinationOnce = true;
        EXPECT_TRUE(Run());

        // Back to the kinds of the copies the first run replaced.
        fs::remove_all(dir / "src");
        // The source now has t1 as a folder and t2 as a file, the opposite of what the first run
        // copied.
        File(Src("t1/old.txt"), "old again");
        File(Src("t2"), "a file again");
        host.pane.clear();
        host.run.ListDestinationOnce = true;
        EXPECT_TRUE(Run());

        EXPECT_EQ(host.run.ErrorCount, 0);
        EXPECT_EQ(ListTreeText(dir / "dst"), "t1/\nt1/old.txt\nt2\n");
        EXPECT_EQ(ReadFile(Dst("t1/old.txt")), "old again");
        EXPECT_EQ(ReadFile(Dst("t2")), "a file again");
        if (c.move) {
            // The latest moved version under its own name, the older one of the other kind
            // beside it.
            EXPECT_EQ(ListTreeText(moved),
                      "t1\nt1.$old/\nt1.$old/deeper/\nt1.$old/deeper/older.txt\n"
                      "t1.$old/old.txt\nt2.$old\nt2/\nt2/new.txt\n");
            // Worked: run one moved the folder t1/ and the file t2; run two moves the file t1 and
            // the folder t2/ onto those names, so the earlier entries became t1.$old/ and t2.$old.
            EXPECT_EQ(ReadFile(moved + "t1"), "now a file");
            EXPECT_EQ(ReadFile(moved + "t1.$old/old.txt"), "old");
            EXPECT_EQ(ReadFile(moved + "t2/new.txt"), "new");
            EXPECT_EQ(ReadFile(moved + "t2.$old"), "was a file");
        }

        // Converged: the next run has nothing to do.
        host.pane.clear();
        host.run.ListDestinationOnce = true;
        EXPECT_TRUE(Run());
        EXPECT_EQ(host.pane.size(), 3u);
        EXPECT_EQ(host.run.ErrorCount, 0);
    }
}

}  // namespace
}  // namespace hx::engine
