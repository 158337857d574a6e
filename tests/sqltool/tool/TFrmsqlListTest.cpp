/*
 * Drives the backup-list page of the TFrmsql window through its own controls: filling the entry
 * fields, triggering the list actions and clicking rows. It checks the boxes shown, the focus, the
 * stored entries, row styling, the SQL preview and column widths. The fixture makes the window
 * when it is constructed and calls FormCreate in SetUp, so each test starts on a created window.
 * Fill sets the five form fields; Click selects a row and then calls LView1Click as a user's click
 * would.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "tests/sqltool/tool/SqlToolFixture.h"

namespace hx::test {
namespace {

// window must stay declared before list, because members are initialized in declaration order and
// list is found inside window.
struct TFrmsqlListTest : SqlToolFixture {
    std::unique_ptr<sqltool::TFrmsql> window = MakeWindow();
    QTreeWidget& list = Find<QTreeWidget>(*window, "LView1");

    void SetUp() override { window->FormCreate({"-no"}); }

    // output and expiry are combo indexes: -1 leaves no choice. For CBox1, index 0 is
    // "既存のメディアに上書き" and 1 is "メディアに追加"; for CBox3, index 0 is "する" and 1 is "しない".
    void Fill(const char* name, const char* folder, const char* file, int output = 0,
              int expiry = 1) {
        Find<QLineEdit>(*window, "Edit_DBName").setText(QString::fromUtf8(name));
        Find<QLineEdit>(*window, "Edit_bak_dir").setText(QString::fromUtf8(folder));
        Find<QLineEdit>(*window, "Edit_bak_name").setText(QString::fromUtf8(file));
        Find<QComboBox>(*window, "CBox1").setCurrentIndex(output);
        Find<QComboBox>(*window, "CBox3").setCurrentIndex(expiry);
    }
    void Trigger(const char* action) { Find<QAction>(*window, action).trigger(); }
    // Selecting the item alone loads nothing; LView1Click copies the row into the form.
    void Click(int row) {
        list.setCurrentItem(list.topLevelItem(row));
        window->LView1Click();
    }
};

// Under Add every failed check asks with a Question box, while under Update some use the Error
// icon. Each box has only a Yes button and sits a quarter of the frame's width and a third of its
// height in. Focus goes to the failing field, the page switches to index 1, and the list stays
// unchanged.
TEST_F(TFrmsqlListTest, FailedChecksShowTheirBoxAndFocusTheField) {
    struct Case {
        const char* what;
        const char* name;
        const char* folder;
        const char* file;
        int output;
        const char* message;
        uishared::BoxIcon updateIcon;
        const char* focus;
    };
    const Case cases[] = {
        {"no name", " ", "D:\\bak", "db.bak", 0, "データベース名が設定されていません。",
         uishared::BoxIcon::Error, "Edit_DBName"},
        {"no folder", "db", "", "db.bak", 0, "保存場所が設定されていません。",
         uishared::BoxIcon::Question, "Edit_bak_dir"},
        {"no file", "db", "D:\\bak", "", 0, "保存ファイル名が設定されていません。",
         uishared::BoxIcon::Question, "Edit_bak_name"},
        {"no output state", "db", "D:\\bak", "db.bak", -1, "出力状態が選択されていません。",
         uishared::BoxIcon::Error, "CBox1"},
        {"a line break", "db\nGO", "D:\\bak", "db.bak", 0, "制御文字は使用できません。",
         uishared::BoxIcon::Error, "Edit_DBName"},
    };
    // One row to select, so Update has a selection to work on.
    window->SetEntries(
        {{true, "old", "DISK", "C:\\old.bak", "メディアに追加", "しない", "しない"}});
    for (const Case& c : cases) {
        for (const char* command : {"Action_list_add", "Action_list_update"}) {
            const bool update = std::string(command) == "Action_list_update";
            // Reselecting row 0 before Fill keeps a selection for Update, and Fill then overwrites
            // what the click loaded.
            Click(0);
            Fill(c.name, c.folder, c.file, c.output);
            dialogs.boxes.clear();
            // Starting on page 0 makes the switch to page 1 visible.
            Find<QTabWidget>(*window, "PControl1").setCurrentIndex(0);
            Trigger(command);
            ASSERT_EQ(dialogs.boxes.size(), 1u) << c.what << " " << command;
            EXPECT_EQ(dialogs.boxes[0].text, QString::fromUtf8(c.message)) << c.what;
            EXPECT_EQ(dialogs.boxes[0].icon, update ? c.updateIcon : uishared::BoxIcon::Question)
                << c.what << " " << command;
            EXPECT_EQ(dialogs.boxes[0].buttons, std::vector{uishared::BoxButton::Yes});
            const QRect frame = window->frameGeometry();
            EXPECT_EQ(dialogs.boxes[0].position,
                      QPoint(frame.left() + frame.width() / 4, frame.top() + frame.height() / 3));
            ASSERT_NE(window->focusWidget(), nullptr) << c.what;
            EXPECT_EQ(window->focusWidget()->objectName(), c.focus) << c.what << " " << command;
            EXPECT_EQ(Find<QTabWidget>(*window, "PControl1").currentIndex(), 1);
            EXPECT_EQ(list.topLevelItemCount(), 1) << "the list is unchanged";
            EXPECT_EQ(window->Entries()[0].name, "old");
        }
    }
}

TEST_F(TFrmsqlListTest, AddUpdateDeleteAndAClickThatLoadsTheEntry) {
    // The name keeps its blanks and the folder's trailing backslash gives "D:\bak\\db.bak". Output
    // index 1 gives "メディアに追加" and expiry index 0 gives "する", while a disk row's rewind is "しない".
    Fill(" 売上 ", "D:\\bak\\", "db.bak", 1, 0);
    Trigger("Action_list_add");
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.texts().join("|").toStdString();
    ASSERT_EQ(window->Entries(),
              (sqltool::DatabaseList{{true, " 売上 ", "DISK", "D:\\bak\\\\db.bak", "メディアに追加",
                                      "しない", "する"}}));
    EXPECT_EQ(Find<QLineEdit>(*window, "Edit_DBName").text(), "");
    EXPECT_EQ(Find<QComboBox>(*window, "CBox1").currentIndex(), 1) << "choices are kept";

    // Choosing tape disables the file field and enables the rewind combo CBox2. Its index 0 gives
    // "する" in the added tape row.
    Find<QRadioButton>(*window, "RButton2").setChecked(true);
    EXPECT_FALSE(Find<QLineEdit>(*window, "Edit_bak_name").isEnabled());
    EXPECT_TRUE(Find<QComboBox>(*window, "CBox2").isEnabled());
    Find<QComboBox>(*window, "CBox2").setCurrentIndex(0);
    Fill("tape", "\\\\.\\TAPE0", "", 0, 1);
    Trigger("Action_list_add");
    ASSERT_EQ(window->Entries().size(), 2u);
    EXPECT_EQ(window->Entries()[1],
              (sqltool::DatabaseEntry{true, "tape", "TAPE", "\\\\.\\TAPE0",
                                      "既存のメディアに上書き", "する", "しない"}));

    // A disk row selects RButton1, splits its target back into "D:\bak\" and "db.bak", and
    // disables CBox2 showing "しない".
    Click(0);
    EXPECT_TRUE(Find<QAction>(*window, "Action_list_update").isEnabled());
    EXPECT_TRUE(Find<QRadioButton>(*window, "RButton1").isChecked());
    EXPECT_EQ(Find<QLineEdit>(*window, "Edit_bak_dir").text(), "D:\\bak\\");
    EXPECT_EQ(Find<QLineEdit>(*window, "Edit_bak_name").text(), "db.bak");
    EXPECT_EQ(Find<QComboBox>(*window, "CBox2").currentText(), "しない");
    EXPECT_FALSE(Find<QComboBox>(*window, "CBox2").isEnabled());

    Click(1);
    EXPECT_TRUE(Find<QRadioButton>(*window, "RButton2").isChecked());
    EXPECT_EQ(Find<QLineEdit>(*window, "Edit_bak_dir").text(), "\\\\.\\TAPE0");
    // Update changes only the selected row's target and adds no row.
    Find<QLineEdit>(*window, "Edit_bak_dir").setText("/dev/st0");
    Trigger("Action_list_update");
    EXPECT_EQ(window->Entries()[1].target, "/dev/st0");
    EXPECT_EQ(window->Entries().size(), 2u);

    // After the delete no row is selected, so Update only shows the box saying the selection is
    // released.
    Click(0);
    Trigger("Action_list_del");
    ASSERT_EQ(window->Entries().size(), 1u);
    EXPECT_EQ(window->Entries()[0].name, "tape");
    dialogs.boxes.clear();
    Trigger("Action_list_update");
    EXPECT_EQ(dialogs.texts(), QStringList{"バックアップリストから選択が解除されています。"});
}

// Unchecked rows get a struck-out font and silver text, both at SetEntries and when a row's check
// box is cleared, and clearing it also updates the entry.
TEST_F(TFrmsqlListTest, UncheckedRowsAreStruckOutInSilver) {
    window->SetEntries(
        {{true, "a", "DISK", "a", "", "", ""}, {false, "b", "DISK", "b", "", "", ""}});
    EXPECT_FALSE(list.topLevelItem(0)->font(2).strikeOut());
    EXPECT_TRUE(list.topLevelItem(1)->font(2).strikeOut());
    EXPECT_EQ(list.topLevelItem(1)->foreground(0).color(), QColor(0xC0, 0xC0, 0xC0));
    list.topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(list.topLevelItem(0)->font(0).strikeOut());
    EXPECT_FALSE(window->Entries()[0].checked);
}

// The preview doubles "]" inside the bracketed name and "'" inside the N'...' literal. The tape
// target is quoted without N. The box sits a fifth of the frame's width in. The statement built
// for a run has no N: "BACKUP DATABASE [d]]b] TO " is 26 characters, so "DISK = 'C:" starts at 26.
TEST_F(TFrmsqlListTest, PreviewShowsTheUnicodeDiskTargetAtAFifthOfTheWidth) {
    window->SetEntries(
        {{true, "d]b", "DISK", "C:\\d'b.bak", "既存のメディアに上書き", "しない", "しない"},
         {true, "t", "TAPE", "\\\\.\\TAPE0", "メディアに追加", "する", "する"}});
    Click(0);
    Trigger("Action_tsql_chk");
    Click(1);
    Trigger("Action_tsql_chk");
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text,
              "BACKUP DATABASE [d]]b] TO DISK = N'C:\\d''b.bak' WITH INIT , NOUNLOAD , "
              "NAME = N'd]b バックアップ', SKIP,  STATS = 10,  NOFORMAT");
    EXPECT_TRUE(dialogs.boxes[1].text.startsWith("BACKUP DATABASE [t] TO TAPE = '\\\\.\\TAPE0'"));
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(dialogs.boxes[0].position,
              QPoint(frame.left() + frame.width() / 5, frame.top() + frame.height() / 3));
    EXPECT_EQ(window->BuildBackupStatements()[0].find("DISK = 'C:"), 26u)
        << "the run's statement has no N";
}

TEST_F(TFrmsqlListTest, ACustomerNameWithAControlCharacterIsRefused) {
    QLineEdit& customer = Find<QLineEdit>(*window, "Edit_kokyuku");
    customer.setText("山田");
    // setText does not emit editingFinished, so it is emitted by hand. After the refused text, one
    // box is shown and the field goes back to the last accepted "山田".
    emit customer.editingFinished();
    customer.setText("山田\nGO");
    emit customer.editingFinished();
    EXPECT_EQ(dialogs.texts(), QStringList{"制御文字は使用できません。"});
    EXPECT_EQ(customer.text(), "山田");
}

// Each cell's text, measured in the list's font, must fit its column. The list's page is found by
// ancestry rather than by a fixed index, and the window is shown so the widths come from a visible
// list.
TEST_F(TFrmsqlListTest, EveryTextOfTheListShowsWhole) {
    window->SetEntries(
        {{true, "売上管理", "DISK", "/var/opt/mssql/backup/毎月の売上管理.bak",
          "既存のメディアに上書き", "しない", "しない"},
         {false, "master", "TAPE", "\\\\.\\TAPE0", "メディアに追加", "する", "する"}});
    // Filled at start-up, before its page shows.
    window->show();
    QTabWidget& pages = Find<QTabWidget>(*window, "PControl1");
    for (int i = 0; i < pages.count(); ++i) {
        if (pages.widget(i)->isAncestorOf(&list)) pages.setCurrentIndex(i);
    }
    ASSERT_TRUE(list.isVisible());
    const QFontMetrics metrics(list.font());
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        for (int column = 0; column < list.columnCount(); ++column) {
            const QString text = list.topLevelItem(row)->text(column);
            EXPECT_LE(metrics.horizontalAdvance(text), list.header()->sectionSize(column))
                << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace hx::test
