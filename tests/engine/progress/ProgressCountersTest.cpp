/*
 * Tests the progress helpers against a recording host. CountLogLine clears the result pane after
 * 150 counted lines, and CountUpdatedFile writes a notice every 500 files. StepProgress moves the
 * bar and its percentage text, and NoteItemPhase writes uncounted notes for folder items only.
 */
#include "engine/progress/ProgressCounters.h"

#include <gtest/gtest.h>

#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"

namespace hx::engine {
namespace {

class ProgressCountersTest : public ::testing::Test {
protected:
    test::RecordingHost host;
    Engine engine{host};

    // Counts first and adds second, so when the count clears the pane, the new line is left as its
    // only entry.
    void AddCountedLine(const std::string& text) {
        CountLogLine(engine);
        host.AddResultLine(text);
    }
};

TEST_F(ProgressCountersTest, The151stCountedLineStandsAloneInAnEmptiedPane) {
    for (int i = 1; i <= 150; ++i)
        AddCountedLine("line " + std::to_string(i));
    EXPECT_EQ(host.pane.size(), 150u);
    EXPECT_EQ(host.paneClears, 0);

    AddCountedLine("line 151");
    // At the 151st count the pane is cleared once and the line counter is back at 0.
    EXPECT_EQ(host.pane, std::vector<std::string>{"line 151"});
    EXPECT_EQ(host.paneClears, 1);
    EXPECT_EQ(host.run.LogLineCount, 0);
}

TEST_F(ProgressCountersTest, EveryFiveHundredFilesTheProgressNoticeIsShown) {
    for (int i = 0; i < 1000; ++i)
        CountUpdatedFile(engine);
    EXPECT_EQ(host.allPaneLines,
              (std::vector<std::string>{"ただいまの更新状況 500 個のファイル更新終了",
                                        "ただいまの更新状況 1000 個のファイル更新終了"}));
    EXPECT_EQ(host.run.UpdatedFileCount, 1000);
    // The notice counter returns to 0 after each 500, and each notice counts as one logged line,
    // giving 2.
    EXPECT_EQ(host.run.UpdateNoticeCounter, 0);
    EXPECT_EQ(host.run.LogLineCount, 2);
}

TEST_F(ProgressCountersTest, StepProgressAdvancesTheBarAndItsPercentage) {
    host.run.ShowProgress = true;
    host.run.ProgressTotal = 3;
    host.progressMax = 3;
    // Four steps against a total of 3: 1/3 shows 33.33%. The bar stays at its maximum of 3 while
    // the fourth step still shows 100.00%.
    for (int i = 0; i < 4; ++i)
        StepProgress(engine);
    EXPECT_EQ(host.progressPosition, 3);  // the bar stops at its maximum
    EXPECT_EQ(host.percentTexts,
              (std::vector<std::string>{"33.33%", "66.67%", "100.00%", "100.00%"}));
}

// With progress hidden, nothing moves. A zero total still moves the bar but writes no percentage.
TEST_F(ProgressCountersTest, StepProgressChangesNothingWhenHiddenOrWithoutTotal) {
    StepProgress(engine);
    EXPECT_EQ(host.progressPosition, 0);

    host.run.ShowProgress = true;
    host.run.ProgressTotal = 0;
    StepProgress(engine);
    EXPECT_EQ(host.progressPosition, 1);
    EXPECT_TRUE(host.percentTexts.empty());
}

TEST(PercentText, UsesAPointWhateverTheLocale) {
    EXPECT_EQ(PercentText(0.0f), "0.00%");
    // Rounds to two decimals, written with a point.
    EXPECT_EQ(PercentText(12.345678f), "12.35%");
}

// Phases 0 to 4 on the folder item give three notes, and item 1, a file, gives none.
TEST_F(ProgressCountersTest, PhaseNotesAreWrittenForFolderItemsOnly) {
    test::TempDir dir;
    test::WriteFile(dir / "file.txt", "x");
    host.sourceItems = {dir.path() + "/", dir / "file.txt"};

    for (int phase = 0; phase <= 4; ++phase)
        NoteItemPhase(engine, 0, phase);
    NoteItemPhase(engine, 1, 1);

    const std::string item = dir.path() + "/";
    EXPECT_EQ(host.pane, (std::vector<std::string>{"バックアップ同期情報　取得中...　" + item,
                                                   "ファイル更新情報　取得中...　" + item,
                                                   "更新処理中...　" + item}));
    EXPECT_EQ(host.run.LogLineCount, 0);  // notes are not counted
}

}  // namespace
}  // namespace hx::engine
