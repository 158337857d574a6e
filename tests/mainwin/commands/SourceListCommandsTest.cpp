// Edits of the source list: sorting, deleting, emptying and its check marks.
#include <QFile>
#include <QHeaderView>
#include <QStyleOptionViewItem>

#include "mainwin/MainWindowOutsideView.h"
#include "mainwin/pattern/CheckedRowLook.h"
#include "mainwin/pattern/SourceSort.h"
#include "tests/mainwin/commands/PatternEditingFixture.h"
#include "tools/TFrmSedTool.h"
#include "ui_TFrmSedTool.h"

namespace hx::mainwin::commands {
namespace {

// Each test gets a fresh window from Show with a pattern that counts as unchanged since it was
// read, so any later enabling of the save action comes from the command under test.
class SourceListTest : public test::PatternEditingFixture {
protected:
    // The window showing list.hxp with `sources`, unchanged since read.
    void Show(const std::vector<std::string>& sources) {
        // MakeWindow replaces any window an earlier Show made, so a test may call Show more than
        // once.
        window = MakeWindow();
        // Pattern writes the given sources into list.hxp in the test folder and returns its path
        // for the load below.
        const QString path = Pattern("list.hxp", PatternOf(sources));
        window->SetPatternIdentity(Path(""), "list");
        // A fatal assertion here only leaves this helper, so a failed load is recorded but the
        // calling test still runs on.
        ASSERT_TRUE(window->LoadPatternIntoWindow(path));
    }
    // Reads the list top to bottom as shown, so after a sort the result is the new row order and
    // not the order in the pattern.
    QStringList Column(int column) {
        QStringList texts;
        for (int i = 0; i < ui().ListView_main->topLevelItemCount(); ++i)
            texts << ui().ListView_main->topLevelItem(i)->text(column);
        return texts;
    }
    // Emitting the header's signal follows the same path as a mouse click, without the window
    // being shown or laid out.
    void ClickColumn(int column) { emit ui().ListView_main->header()->sectionClicked(column); }
};

// As text, "999KB" sorts after "1,024KB" because '9' follows '1', so only a numeric comparison
// gives the orders checked here.
TEST_F(SourceListTest, SizeSortOrdersTheRowsThemselvesByNumber) {
    // Files of the sizes the list shows; the largest is sparse.
    const std::pair<const char*, qint64> files[] = {
        {"k1024", 1024 * 1024}, {"huge", 12345678LL * 1024}, {"zero", 0}, {"k999", 999 * 1024}};
    for (const auto& [name, size] : files) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // resize lengthens the empty file without writing its contents, which keeps the
        // twelve-gigabyte file cheap.
        ASSERT_TRUE(file.resize(size));
    }
    test::MakeDirs(dir / "folder");
    Show({dir / "k1024", dir / "folder", dir / "huge", dir / "zero", dir / "k999"});
    ASSERT_EQ(Column(1), QStringList({"1,024KB", "<DIR>", "12,345,678KB", "0KB", "999KB"}));

    // The sort key is the column index plus one, positive for ascending: column 1 gives 2. The
    // folder and the zero-sized file both count as 0 and keep the order they had, folder first.
    ClickColumn(1);
    EXPECT_EQ(Column(1), QStringList({"<DIR>", "0KB", "999KB", "1,024KB", "12,345,678KB"}));
    EXPECT_EQ(editing().sources.SortKey(), 2);
    // The sort reorders the pattern's own rows, so the pattern counts as changed and saving
    // becomes possible.
    EXPECT_TRUE(ui().Action_pat_koshin->isEnabled());
    // A second click on the same column negates the key to -2 and reverses the order; the two zero
    // rows still keep folder before zero.
    ClickColumn(1);
    EXPECT_EQ(Column(1), QStringList({"12,345,678KB", "1,024KB", "999KB", "<DIR>", "0KB"}));
    EXPECT_EQ(editing().sources.SortKey(), -2);

    // Saving and reading the file back shows that the stored order is the descending one, not only
    // the displayed order.
    ui().Action_pat_koshin->trigger();
    std::vector<std::string> saved;
    for (const auto& row : ReadPattern(dir / "list.hxp").sources)
        saved.push_back(row.path);
    EXPECT_EQ(saved, (std::vector<std::string>{dir / "huge", dir / "k1024", dir / "k999",
                                               dir / "folder", dir / "zero"}));
}

// NextSortKey takes the current key and the clicked column: the same column flips the sign, e.g.
// (1, 0) gives -1 and (-1, 0) gives 1, while another column starts ascending at column plus one,
// e.g. (-1, 3) gives 4.
TEST_F(SourceListTest, SortKeysAndPathOrder) {
    EXPECT_EQ(NextSortKey(0, 0), 1);
    EXPECT_EQ(NextSortKey(1, 0), -1);
    EXPECT_EQ(NextSortKey(-1, 0), 1);
    EXPECT_EQ(NextSortKey(-1, 3), 4);
    // Commas and the unit are dropped before the number is read; ten digits overflow a 32-bit int,
    // so the value must be 64-bit.
    EXPECT_EQ(SizeSortValue("9,999,999,999KB"), 9999999999LL) << "ten digits";
    // Text that is not a number, including "<DIR>" and an empty cell, counts as 0, which is why
    // directories sort with empty files.
    EXPECT_EQ(SizeSortValue("<DIR>"), 0);
    EXPECT_EQ(SizeSortValue(""), 0);

    Show({"/b", "/a", "/c"});
    ClickColumn(0);
    EXPECT_EQ(SourcePaths(), QStringList({"/a", "/b", "/c"}));
    ClickColumn(0);
    EXPECT_EQ(SourcePaths(), QStringList({"/c", "/b", "/a"}));
}

// The explorer's header and the source list's header both turn one stored key, so a click in
// either view starts from the other view's last sort.
TEST_F(SourceListTest, TheGenerationExplorerAndTheSourceListTurnOneSortKey) {
    Show({"/b", "/a", "/c"});
    // A host of its own, as each tool command makes: the key must not live in it.
    MainWindowOutsideView view(*window);
    MainToolHost host(view);
    // The explorer is built on a host of its own, so a shared key here cannot come from the host.
    tools::TFrmSedTool explorer(host, window.get());
    QHeaderView& explorerHeader = *explorer.ui().LView1->header();

    // With no sort yet, the explorer's click on column 0 gives key 1.
    emit explorerHeader.sectionClicked(0);
    EXPECT_EQ(explorer.SortKey(), 1);
    ClickColumn(0);  // the path is ascending already: this click turns it
    EXPECT_EQ(editing().sources.SortKey(), -1);
    EXPECT_EQ(SourcePaths(), QStringList({"/c", "/b", "/a"}));

    // The list's click on column 2 makes the key 3; the explorer's click on the same column then
    // flips it to -3, which both views report.
    ClickColumn(2);
    emit explorerHeader.sectionClicked(2);
    EXPECT_EQ(explorer.SortKey(), -3);
    EXPECT_EQ(editing().sources.SortKey(), -3);
}

// The list compares a row's check mark on each click with the one the pattern holds, and marks the
// pattern only when they differ.
TEST_F(SourceListTest, OnlyAChangedCheckMarkMarksThePattern) {
    Show({"/a", "/b"});
    QTreeWidgetItem* row = ui().ListView_main->topLevelItem(1);
    // The row's check mark is unchanged here, so this click must neither mark the pattern nor
    // enable saving.
    emit ui().ListView_main->itemClicked(row, 0);
    EXPECT_FALSE(window->PatternChanges().Modified());
    EXPECT_FALSE(ui().Action_pat_koshin->isEnabled());

    // Unchecking alone does not mark anything: the change is taken up by the click that follows.
    row->setCheckState(0, Qt::Unchecked);
    emit ui().ListView_main->itemClicked(row, 0);
    EXPECT_TRUE(window->PatternChanges().ListsModified);
    EXPECT_TRUE(ui().Action_pat_koshin->isEnabled());
    // The check states are held as one text with one True or False per row in list order: row 0
    // checked, row 1 not.
    EXPECT_EQ(window->PatternChanges().SourceCheckStates, "TrueFalse");

    // An unchecked row is struck out in silver; a path that does not exist keeps its colour.
    auto* delegate = dynamic_cast<CheckedRowDelegate*>(ui().ListView_main->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem unchecked, checked;
    const QAbstractItemModel* model = ui().ListView_main->model();
    // Column 2 of the unchecked row is used to show the struck-out silver look covers every
    // column, not only the one holding the check box.
    delegate->initStyleOption(&unchecked, model->index(1, 2));
    delegate->initStyleOption(&checked, model->index(0, 0));
    EXPECT_TRUE(unchecked.font.strikeOut());
    EXPECT_EQ(unchecked.palette.color(QPalette::Text), QColor(192, 192, 192));
    EXPECT_FALSE(checked.font.strikeOut());
    EXPECT_EQ(checked.palette.color(QPalette::Text),
              ui().ListView_main->palette().color(QPalette::Text));
    // With both flags true the look is blue; with the first false it is the same silver the
    // delegate gave the unchecked row.
    EXPECT_EQ(RowLookFor(true, true).colour, QColor(Qt::blue));
    EXPECT_EQ(RowLookFor(false, true).colour, QColor(192, 192, 192));
}

// Delete and Shift+Del are the keys bound to removing one row and clearing the whole list.
TEST_F(SourceListTest, DeleteTheSelectedRowAndEmptyTheList) {
    Show({"/a", "/b", "/c"});
    EXPECT_EQ(ui().Action_item_del->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(ui().Action_item_alldel->shortcut(), QKeySequence("Shift+Del"));
    // With no row selected, the delete command removes nothing and leaves the pattern unmarked.
    ui().Action_item_del->trigger();
    EXPECT_EQ(SourcePaths().size(), 3) << "nothing selected";
    EXPECT_FALSE(window->PatternChanges().Modified());

    // Selecting the middle row makes the command remove /b and mark the lists as changed.
    ui().ListView_main->topLevelItem(1)->setSelected(true);
    ui().Action_item_del->trigger();
    EXPECT_EQ(SourcePaths(), QStringList({"/a", "/c"}));
    EXPECT_TRUE(window->PatternChanges().ListsModified);

    // The answers are taken in order, one per box: the first clear is declined and leaves two
    // rows, the second is confirmed.
    dialogs.answers = {uishared::BoxButton::No, uishared::BoxButton::Yes};
    ui().Action_item_alldel->trigger();
    EXPECT_EQ(SourcePaths().size(), 2);
    ui().Action_item_alldel->trigger();
    EXPECT_TRUE(SourcePaths().isEmpty());
    // Both attempts ask the same question, so the box comes up again even after a No.
    EXPECT_EQ(dialogs.texts(),
              QStringList(2, "バックアップリストが全クリアされます。よろしいですか？"));
    // The first box carries No as its unattended answer.
    EXPECT_EQ(dialogs.boxes[0].unattendedAnswer, uishared::BoxButton::No);
}

}  // namespace
}  // namespace hx::mainwin::commands
