// The exclusion list of the pattern page.
#include <QDialog>
#include <QLabel>

#include "tests/mainwin/commands/PatternEditingFixture.h"

namespace hx::mainwin::commands {
namespace {

// Each test starts from a window that has loaded a pattern with one source and one checked
// exclusion row, /ex/a.
class ExclusionListTest : public test::PatternEditingFixture {
protected:
    void SetUp() override {
        window = MakeWindow();
        common::Pattern pattern = PatternOf({"/a"});
        pattern.options.exclusions = {{true, "/ex/a"}};
        const QString path = Pattern("ex.hxp", pattern);
        window->SetPatternIdentity(Path(""), "ex");
        ASSERT_TRUE(window->LoadPatternIntoWindow(path));
    }
    // Each row is rendered as "+" when checked or "-" when not, followed by its text, so order and
    // check states are compared in one list.
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < ui().Lvexc->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = ui().Lvexc->topLevelItem(i);
            rows << (row->checkState(0) == Qt::Checked ? "+" : "-") + row->text(0);
        }
        return rows;
    }
};

TEST_F(ExclusionListTest, AddedFilesWithADuplicateAmongThem) {
    // Three files are picked at once. /ex/a is already listed, so it gets a box and is skipped,
    // while the other two are appended checked, in the order picked. Matching is case-sensitive,
    // so /ex/A is added.
    dialogs.openFileAnswers.push_back({"/ex/b", "/ex/a", "/ex/A"});
    ui().SpbexcFileAdd->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    // The file dialog's title and accept text must match exactly, and multiple selection must be
    // on.
    EXPECT_EQ(dialogs.fileRequests[0].title, "バックアップ除外ファイル指定");
    EXPECT_EQ(dialogs.fileRequests[0].acceptText, "除外設定");
    EXPECT_TRUE(dialogs.fileRequests[0].multiple);
    EXPECT_EQ(dialogs.texts(), QStringList{"/ex/a　は既に登録されています。"});
    EXPECT_EQ(Rows(), QStringList({"+/ex/a", "+/ex/b", "+/ex/A"}))
        << "a path in other case is another file";
    EXPECT_TRUE(window->PatternChanges().OptionsModified);
    EXPECT_TRUE(ui().Action_pat_koshin->isEnabled());
}

TEST_F(ExclusionListTest, AddAFolderFromTheBrowseDialog) {
    // The browse dialog is scripted to pick the folder "skip". The second add of the same folder
    // only raises the duplicate box and adds no row.
    test::MakeDirs(dir / "skip");
    QString caption;
    ChooseInBrowseDialog(Path("skip"), caption);
    ui().SpbexcDirAdd->click();
    EXPECT_EQ(caption, "除外するフォルダを指定");
    EXPECT_EQ(Rows(), QStringList({"+/ex/a", "+" + Path("skip")}));
    ui().SpbexcDirAdd->click();
    EXPECT_EQ(dialogs.texts(), QStringList{Path("skip") + "　は既に登録されています。"});
    EXPECT_EQ(Rows().size(), 2);
}

// After the one row is deleted, the list is emptied through the widget itself, which marks
// nothing. Clearing the list asks even when it is already empty: the first answer, No, leaves the
// pattern unchanged, and the second, Yes, marks the options changed and enables the update action
// even though no row was removed.
TEST_F(ExclusionListTest, EmptyingAnEmptyListStillAsks) {
    ui().Lvexc->topLevelItem(0)->setSelected(true);
    ui().SpbexcDel->click();
    EXPECT_TRUE(Rows().isEmpty());
    ASSERT_TRUE(window->LoadPatternIntoWindow(Path("ex.hxp")));
    ui().Lvexc->clear();
    EXPECT_FALSE(window->PatternChanges().Modified());

    dialogs.answers = {uishared::BoxButton::No, uishared::BoxButton::Yes};
    ui().SpbexcAllDel->click();
    EXPECT_FALSE(window->PatternChanges().Modified()) << "No changes nothing";
    ui().SpbexcAllDel->click();
    EXPECT_EQ(dialogs.texts(), QStringList(2, "除外リストが全クリアされます。よろしいですか？"));
    EXPECT_TRUE(window->PatternChanges().OptionsModified);
    EXPECT_TRUE(ui().Action_pat_koshin->isEnabled());
}

// The current pattern's exclusions follow the widget row for row: an add appends, deleting the
// selected first row drops it, and unchecking flips its flag.
TEST_F(ExclusionListTest, TheShownOptionsFollowEachRowAddedOrDeleted) {
    using Rows = std::vector<common::ExclusionRow>;
    EXPECT_EQ(window->CurrentPattern().options.exclusions, (Rows{{true, "/ex/a"}}));
    dialogs.openFileAnswers.push_back({"/ex/b"});
    ui().SpbexcFileAdd->click();
    EXPECT_EQ(window->CurrentPattern().options.exclusions,
              (Rows{{true, "/ex/a"}, {true, "/ex/b"}}));
    ui().Lvexc->topLevelItem(0)->setSelected(true);
    ui().SpbexcDel->click();
    EXPECT_EQ(window->CurrentPattern().options.exclusions, (Rows{{true, "/ex/b"}}));
    ui().Lvexc->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(window->CurrentPattern().options.exclusions, (Rows{{false, "/ex/b"}}));
}

// A click that leaves the check state as it was marks nothing. Only a real uncheck marks the
// options changed, and the tracker records the new state as "False".
TEST_F(ExclusionListTest, AChangedCheckMarkMarksThePattern) {
    QTreeWidgetItem* row = ui().Lvexc->topLevelItem(0);
    emit ui().Lvexc->itemClicked(row, 0);
    EXPECT_FALSE(window->PatternChanges().Modified());
    row->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(window->PatternChanges().OptionsModified);
    EXPECT_EQ(window->PatternChanges().ExclusionCheckStates, "False");
}

}  // namespace
}  // namespace hx::mainwin::commands
