/*
 * Drives the generation explorer window, TFrmSedTool, through a recording host. Each test lays out
 * generation files named like "a.txt.$[1]" in a temporary folder with chosen modification times
 * and triggers the folder search. It then checks the list view, status bar, label, message boxes
 * and the files on disk. The fixture's modal hook answers the folder browse dialog with the
 * temporary folder, so every search walks it. Message boxes are answered from host.dialogs.answers
 * and recorded in host.dialogs.boxes. Select and the rename and delete actions work on list rows,
 * so Search has to run before them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>

#include "platform/ErrorText.h"
#include "tests/support/TempDir.h"
#include "tests/tools/PutFile.h"
#include "tests/tools/RecordingToolHost.h"
#include "tools/TFrmSedTool.h"
#include "ui_TFrmSedTool.h"
#include "uishared/folderdlg/FolderBrowseDialog.h"

namespace hx::tools {
namespace {

using test::Put;

// Base modification time; offsets from it decide which generation is newest, as a.txt.$[2] at kT0
// + 20 outranks a.txt.$[1] at kT0 in the first test.
constexpr std::int64_t kT0 = 1700000000;

// The tool is built from host in its initializer, so host must stay declared before tool; root
// ends with a slash so names can be appended to it directly.
struct GenerationExplorerTest : ::testing::Test {
    test::TempDir dir;
    test::RecordingToolHost host;
    TFrmSedTool tool{host};
    std::string root = dir.path() + "/";

    void SetUp() override {
        // The folder the user picks in the browse dialog.
        host.dialogs.onModal = [this](QDialog& dialog) {
            if (auto* browse = qobject_cast<uishared::FolderBrowseDialog*>(&dialog)) {
                browse->SelectFolder(QString::fromStdString(dir.path()));
                return int(QDialog::Accepted);
            }
            // Any other dialog handed to the hook is turned down.
            return int(QDialog::Rejected);
        };
    }

    // The time is set after writing, since writing the content would give the file the current
    // time.
    void File(const std::string& name, const std::string& content, std::int64_t mtime) {
        Put(root + name, content);
        test::SetMtime(root + name, mtime);
    }
    // Triggering the search action opens the browse dialog, which SetUp answers with the temporary
    // folder.
    void Search() { tool.ui().Action_folder_sedai->trigger(); }
    QTreeWidget& List() { return *tool.ui().LView1; }
    void Select(int row) { List().setCurrentItem(List().topLevelItem(row)); }
    QStringList Column(int column) {
        QStringList texts;
        for (int i = 0; i < List().topLevelItemCount(); ++i)
            texts << List().topLevelItem(i)->text(column);
        return texts;
    }
};

TEST_F(GenerationExplorerTest, ListsLatestAndOlderWithoutTouchingTheBaseFiles) {
    File("a.txt", "current", kT0 + 100);
    File("a.txt.$[1]", "one!", kT0);
    File("a.txt.$[2]", "two", kT0 + 20);
    File("b.zzq.$[1]", "b", kT0);
    struct stat before;
    ASSERT_EQ(stat((root + "a.txt").c_str(), &before), 0);
    host.generationFolder = QString::fromStdString(dir.path());

    Search();

    EXPECT_EQ(host.cancel, false);
    EXPECT_EQ(Column(0), (QStringList{QString::fromStdString(root + "a.txt"),
                                      QString::fromStdString(root + "b.zzq")}));
    // The latest view has one row per base path: a.txt shows $[2], newer than $[1] by 20 seconds,
    // and b.zzq shows $[1] though no b.zzq exists. Rows come out in caption order, matching sort
    // key 1.
    EXPECT_EQ(Column(1), (QStringList{"$[2]", "$[1]"}));
    EXPECT_EQ(Column(3)[1], "ZZQ ファイル");  // the type of the base name
    EXPECT_EQ(tool.ui().SBar1->currentMessage(), "2 個の世代が見つかりました。");
    EXPECT_TRUE(tool.ui().RButton1->isVisibleTo(&tool));
    EXPECT_EQ(tool.windowTitle(), "世代管理エクスプローラ");
    EXPECT_EQ(host.sortKey, 1);
    // Listing renamed nothing: the base file keeps its bytes and its inode.
    struct stat after;
    ASSERT_EQ(stat((root + "a.txt").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(test::ReadFile(root + "a.txt"), "current");

    // The second radio button switches to the generations other than the newest, which leaves only
    // a.txt.$[1].
    tool.ui().RButton2->click();
    EXPECT_EQ(List().headerItem()->text(0), "最新以外の世代ファイル名");
    EXPECT_EQ(Column(1), QStringList{"$[1]"});
    EXPECT_EQ(tool.ui().SBar1->currentMessage(), "1 個の世代が見つかりました。");

    // A click on the caption column while sorting by key 1 flips the key to -1, descending.
    List().header()->sectionClicked(0);
    EXPECT_EQ(host.sortKey, -1);
}

TEST_F(GenerationExplorerTest, FilledColumnsShowTheirTextsWholeUnlessAStoredWidthIsLarger) {
    // The first two widths were stored by an earlier showing; the rest keep the form's.
    (void)host.Store().WriteDirectInteger("Window", "Column(20)", 900);
    (void)host.Store().WriteDirectInteger("Window", "Column(21)", 5);
    File("big.txt.$[1]", "", kT0);
    // 1000 × 1024 bytes is shown as 1,000KB; row 1 is big.txt because a.txt sorts first by
    // caption.
    ASSERT_EQ(truncate((root + "big.txt.$[1]").c_str(), 1000 * 1024), 0);
    File("a.txt.$[12]", "a", kT0);
    // A fresh window is needed: the fixture's tool was built before the widths above were stored.
    TFrmSedTool explorer(host);
    explorer.ui().Action_folder_sedai->trigger();
    QTreeWidget& list = *explorer.ui().LView1;
    ASSERT_EQ(list.topLevelItemCount(), 2);
    ASSERT_EQ(list.topLevelItem(1)->text(2), "1,000KB");

    // The stored 900 exceeds the caption's text, so it stands. Column 1's stored 5 is too narrow
    // and is widened like columns 2 to 5, which is why the loop starts at 1.
    EXPECT_EQ(list.columnWidth(0), 900);
    const QFontMetrics metrics(list.font());
    for (int c = 1; c < 6; ++c) {
        int widest = metrics.horizontalAdvance(list.headerItem()->text(c));
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(list.topLevelItem(row)->text(c)));
        EXPECT_GT(list.columnWidth(c), widest) << c;
    }
}

TEST_F(GenerationExplorerTest, ADeepPathLeavesTheGenerationNumberInSight) {
    const std::string deep = "a-rather-long-folder-name/another-long-folder-name/yet-another/";
    test::MakeDirs(root + deep);
    File(deep + "report-of-the-year.txt.$[1]", "a", kT0);
    // A real size and showing give the list a viewport whose width the last check compares
    // against.
    tool.resize(597, 340);
    tool.show();
    Search();
    ASSERT_EQ(List().topLevelItemCount(), 1);

    // Column 0 is held at 200 despite the long caption, so column 2 starts inside the viewport and
    // the number column before it stays visible.
    EXPECT_EQ(List().columnWidth(0), 200);
    EXPECT_LT(List().header()->sectionViewportPosition(2), List().viewport()->width());
}

TEST_F(GenerationExplorerTest, RestoresAGenerationKeptOrReplacingTheBase) {
    File("a.txt", "current", kT0 + 100);
    File("a.txt.$[1]", "older", kT0);
    Search();
    Select(0);

    for (int round = 0; round < 2; ++round) {  // twice: the generation and its entry stay
        // This action copies the generation over the base and keeps the generation file, so a
        // second round finds the same entry and does the same again.
        tool.ui().Action_rename_hozon->trigger();
        EXPECT_EQ(test::ReadFile(root + "a.txt"), "older");
        EXPECT_EQ(test::ReadFile(root + "a.txt.$[1]"), "older");
        EXPECT_EQ(List().topLevelItemCount(), 1);
    }
    EXPECT_EQ(tool.ui().Label_dir->text(), "元ファイル名に変換完了しました。");

    File("a.txt", "current", kT0 + 100);
    // This action moves the generation onto the base: the older version's content and modification
    // time arrive, the generation file and its row are gone, and no message box appears.
    tool.ui().Action_rename->trigger();
    EXPECT_EQ(test::ReadFile(root + "a.txt"), "older");
    struct stat st;
    ASSERT_EQ(stat((root + "a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, kT0);  // the times of the version restored
    EXPECT_NE(access((root + "a.txt.$[1]").c_str(), F_OK), 0);
    EXPECT_EQ(List().topLevelItemCount(), 0);
    EXPECT_TRUE(host.dialogs.boxes.empty());
}

TEST_F(GenerationExplorerTest, AReadOnlyBaseIsRefusedWithItsError) {
    File("a.txt", "current", kT0 + 100);
    File("a.txt.$[1]", "older", kT0);
    // With the base read-only the move is refused: both files keep their content and the row
    // stays. One box shows the system's text for EACCES along with the base path.
    ASSERT_EQ(chmod((root + "a.txt").c_str(), 0444), 0);
    Search();
    Select(0);

    tool.ui().Action_rename->trigger();

    EXPECT_EQ(test::ReadFile(root + "a.txt"), "current");
    EXPECT_EQ(test::ReadFile(root + "a.txt.$[1]"), "older");
    EXPECT_EQ(List().topLevelItemCount(), 1);
    EXPECT_NE(tool.ui().Label_dir->text(), "元ファイル名に変換完了しました。");
    ASSERT_EQ(host.dialogs.boxes.size(), 1u);
    EXPECT_TRUE(
        host.dialogs.boxes[0].text.contains(QString::fromStdString(platform::ErrorText(EACCES))));
    EXPECT_TRUE(host.dialogs.boxes[0].text.contains(QString::fromStdString(root + "a.txt")));
}

TEST_F(GenerationExplorerTest, DeletesOneAndThenAllButWhatCannotBeDeleted) {
    File("a.txt.$[1]", "a", kT0);
    File("b.txt.$[1]", "b", kT0);
    File("c.txt.$[1]", "c", kT0);
    File("d.txt.$[1]", "d", kT0);
    Search();
    Select(0);
    // Deleting the selected row removes its file and its row, leaving three.
    tool.ui().Action_sedai_filedel->trigger();
    EXPECT_NE(access((root + "a.txt.$[1]").c_str(), F_OK), 0);
    EXPECT_EQ(List().topLevelItemCount(), 3);
    EXPECT_EQ(tool.ui().Label_dir->text(), "世代ファイルを削除しました。");

    // One vanished behind the list's back: it keeps its entry and is named.
    ASSERT_EQ(unlink((root + "c.txt.$[1]").c_str()), 0);
    // The single Yes answers the confirmation box. The second box reports c.txt.$[1], which was
    // already gone, while b and d are deleted and only c's row remains.
    host.dialogs.answers = {uishared::BoxButton::Yes};
    tool.ui().Action_sedai_filedelall->trigger();
    EXPECT_EQ(host.dialogs.boxes[0].text, "リスト内の世代ファイルを削除します。よろしいですか？");
    EXPECT_NE(access((root + "b.txt.$[1]").c_str(), F_OK), 0);
    EXPECT_NE(access((root + "d.txt.$[1]").c_str(), F_OK), 0);
    EXPECT_EQ(Column(0), QStringList{QString::fromStdString(root + "c.txt")});
    ASSERT_EQ(host.dialogs.boxes.size(), 2u);
    EXPECT_TRUE(host.dialogs.boxes[1].text.contains(QString::fromStdString(root + "c.txt.$[1]")));
}

TEST_F(GenerationExplorerTest, NamesThatAreNoTextAreShownEscapedAndActedOnByTheirBytes) {
    File("line\nbreak.txt.$[1]", "a", kT0);
    File("\xff.txt.$[1]", "b", kT0);
    Search();
    QStringList shown = Column(0);
    shown.sort();
    // The newline and the 0xff byte appear escaped as \x0a and \xff in the caption, but deletion
    // still finds both files by their real names; sorting makes the check independent of search
    // order.
    EXPECT_EQ(shown, (QStringList{QString::fromStdString(root + "\\xff.txt"),
                                  QString::fromStdString(root + "line\\x0abreak.txt")}));
    host.dialogs.answers = {uishared::BoxButton::Yes};
    tool.ui().Action_sedai_filedelall->trigger();
    EXPECT_EQ(List().topLevelItemCount(), 0);
    EXPECT_NE(access((root + "line\nbreak.txt.$[1]").c_str(), F_OK), 0);
    EXPECT_NE(access((root + "\xff.txt.$[1]").c_str(), F_OK), 0);
}

TEST_F(GenerationExplorerTest, ClosingDuringASearchCancelsItAndClosesAfterIt) {
    File("a.txt.$[1]", "a", kT0);
    File("sub/b.txt.$[1]", "b", kT0);
    tool.show();
    bool sawBusy = false;
    // The host calls this pump while work runs. On the first busy pump the test asks the window to
    // close, and sawBusy keeps it from asking twice.
    host.onPump = [&] {
        if (!tool.Busy() || sawBusy) return;
        sawBusy = true;
        tool.close();
        EXPECT_TRUE(host.cancel);
        EXPECT_TRUE(tool.isVisible());  // the work unwinds first
        EXPECT_FALSE(tool.ui().Action_folder_sedai->isEnabled());
    };
    Search();
    EXPECT_TRUE(sawBusy);
    // Once the search has unwound, the close goes through and the window's width has been saved to
    // the store.
    EXPECT_FALSE(tool.isVisible());
    EXPECT_TRUE(host.Store().OpenKey("Window").ReadInteger("SedToolWidth").ok());
}

}  // namespace
}  // namespace hx::tools
