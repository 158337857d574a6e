// The two pattern lists of the options dialog: reading, editing, and writing on OK only.
#include <QHeaderView>
#include <QTreeWidget>

#include "tests/tools/OptionDialogFixture.h"

namespace hx {
namespace {

using test::OptionDialogFixture;
using uishared::BoxButton;

// The first line of each list file; OK writes it even when the list is empty.
const std::string kSuccessionHeader = "Hozonix2000 Pratice Succession File\r\n";
const std::string kBootHeader = "Hozonix2000 Boot File\r\n";

struct OptionListsTest : OptionDialogFixture {
    // LvPat holds the list kept in hx2000.pat; ListView_boot_pat is the start list kept in
    // hxboot.pat.
    static QTreeWidget& List(QWidget& dialog, const char* name = "LvPat") {
        return Control<QTreeWidget>(dialog, name);
    }
    static QStringList Paths(QTreeWidget& list) {
        QStringList paths;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            paths << list.topLevelItem(i)->text(0);
        return paths;
    }
    static void Select(QTreeWidget& list, int row) { list.setCurrentItem(list.topLevelItem(row)); }
};

TEST_F(OptionListsTest, SeveralFilesChosenAtOnceStopAtTheOneAlreadyListed) {
    test::WriteFile(dir / "hx2000.pat", kSuccessionHeader + "True\r\n/p/B.hxp.bak\r\n");
    auto dialog = Open();
    host.dialogs.openFileAnswers.push_back({"/p/A.hxp", "/P/b.hxp", "/p/C.hxp"});
    // /P/b.hxp is taken as already listed against /p/B.hxp.bak. So /p/A.hxp is added, adding stops
    // at the duplicate with one message and one beep, and /p/C.hxp is never reached.
    Button(*dialog, "SpeedButton3").click();
    EXPECT_EQ(Paths(List(*dialog)), (QStringList{"/p/A.hxp", "/p/B.hxp.bak"}));
    EXPECT_EQ(host.dialogs.texts(), QStringList{"/P/b.hxp　は既に登録されています。"});
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(host.dialogs.fileRequests.front().filter, "パターンファイル (*.hxp)");
    EXPECT_TRUE(host.dialogs.fileRequests.front().multiple);

    host.dialogs.openFileAnswers.push_back({"/q/X.hxp", "/q/Y.hxp"});
    Button(*dialog, "SpeedButton3").click();
    // Each chosen file goes to the top, so the last one chosen ends first.
    EXPECT_EQ(Paths(List(*dialog)).mid(0, 2), (QStringList{"/q/Y.hxp", "/q/X.hxp"}));
    // The start list takes only the first chosen file.
    host.dialogs.openFileAnswers.push_back({"/q/X.hxp", "/q/Y.hxp"});
    Button(*dialog, "Button_boot_add").click();
    EXPECT_EQ(Paths(List(*dialog, "ListView_boot_pat")), QStringList{"/q/X.hxp"});
}

TEST_F(OptionListsTest, MovesRemovalAndClearEditTheListInPlace) {
    test::WriteFile(dir / "hx2000.pat",
                    kSuccessionHeader + "True\r\n/a.hxp\r\nFalse\r\n/b.hxp\r\nTrue\r\n/c.hxp\r\n");
    auto dialog = Open();
    QTreeWidget& list = List(*dialog);
    Select(list, 0);
    Button(*dialog, "Spb_RUp").click();  // the first does not move up
    Button(*dialog, "Spb_RDown").click();
    EXPECT_EQ(Paths(list), (QStringList{"/b.hxp", "/a.hxp", "/c.hxp"}));
    // Down moved /a.hxp to row 1 and kept it current; the header names the current file.
    EXPECT_EQ(list.currentItem()->text(0), "/a.hxp");
    EXPECT_EQ(list.headerItem()->text(0), "パターンファイル名 - a.hxp");
    // /b.hxp was read with False, so it shows unchecked and struck out.
    EXPECT_EQ(list.topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(list.topLevelItem(0)->font(0).strikeOut());
    // Removal takes the current row.
    Button(*dialog, "SpeedButton4").click();
    EXPECT_EQ(Paths(list), (QStringList{"/b.hxp", "/c.hxp"}));

    // The first clear is answered No and changes nothing. The second, answered Yes, empties the
    // list, and OK then writes only the header.
    host.dialogs.answers = {BoxButton::No, BoxButton::Yes};
    Button(*dialog, "SpeedButton5").click();
    EXPECT_EQ(list.topLevelItemCount(), 2);
    Button(*dialog, "SpeedButton5").click();
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_EQ(host.dialogs.boxes.back().text, "パターンリストが全クリアされます。よろしいですか？");
    EXPECT_EQ(host.dialogs.boxes.back().position, uishared::QuestionPosition(*dialog));
    dialog->BitBtn1Click();
    EXPECT_EQ(test::ReadFile(dir / "hx2000.pat"), kSuccessionHeader);
}

TEST_F(OptionListsTest, CancelLeavesBothFilesByteIdentical) {
    const std::string succession = kSuccessionHeader + "true\r\n/a.hxp\r\n";
    const std::string boot = kBootHeader + "True\r\n/b.hxp\r\n\r\nTrue\r\n/later.hxp\r\n";
    test::WriteFile(dir / "hx2000.pat", succession);
    test::WriteFile(dir / "hxboot.pat", boot);
    auto dialog = Open();
    EXPECT_EQ(List(*dialog).topLevelItem(0)->checkState(0), Qt::Unchecked);  // not "True"
    // The blank line ends the start list, so /later.hxp is not shown, yet the final check finds it
    // still in the file.
    EXPECT_EQ(Paths(List(*dialog, "ListView_boot_pat")), QStringList{"/b.hxp"});
    host.dialogs.answers = {BoxButton::Yes};
    Button(*dialog, "SpeedButton5").click();
    host.dialogs.openFileAnswers.push_back({"/n.hxp"});
    Button(*dialog, "Button_boot_add").click();
    // Cancel after a clear and an added start entry writes neither file.
    dialog->BitBtn2Click();
    EXPECT_EQ(test::ReadFile(dir / "hx2000.pat"), succession);
    EXPECT_EQ(test::ReadFile(dir / "hxboot.pat"), boot);
}

TEST_F(OptionListsTest, AListThatCannotBeReadIsReportedAndLeftAloneByOk) {
    const std::string broken = kSuccessionHeader + "True\r\n";  // ends inside an entry
    test::WriteFile(dir / "hx2000.pat", broken);
    auto dialog = Open();
    ASSERT_EQ(host.dialogs.boxes.size(), 1u);
    EXPECT_TRUE(host.dialogs.boxes.front().text.contains("hx2000.pat"));
    // The unreadable list cannot be added to while the start list still can. OK keeps the broken
    // file as it was, writes the start file's header and reports the options as changed.
    EXPECT_FALSE(Button(*dialog, "SpeedButton3").isEnabled());
    EXPECT_TRUE(Button(*dialog, "Button_boot_add").isEnabled());
    dialog->BitBtn1Click();
    EXPECT_EQ(test::ReadFile(dir / "hx2000.pat"), broken);
    EXPECT_EQ(test::ReadFile(dir / "hxboot.pat"), kBootHeader);  // made at opening, written
    EXPECT_TRUE(host.optionsChanged);
}

TEST_F(OptionListsTest, APathOutsideCp932IsWrittenInUtf8AndReadBack) {
    const QString path = QStringLiteral("/p/\U0001F600.hxp");
    {
        auto dialog = Open();
        host.dialogs.openFileAnswers.push_back({path});
        Button(*dialog, "SpeedButton3").click();
        dialog->BitBtn1Click();
    }
    // The emoji has no CP932 form, so the file begins with a UTF-8 byte order mark; the braces
    // close the first dialog before a second one reads the path back.
    EXPECT_EQ(test::ReadFile(dir / "hx2000.pat").substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(Paths(List(*Open())), QStringList{path});
}

TEST_F(OptionListsTest, AMissingListOpensEmptyAndOkWritesBothHeaders) {
    test::WriteFile(dir / "hxboot.pat", kBootHeader + "False\r\n/b.hxp\r\n");
    auto dialog = Open();
    EXPECT_EQ(test::ReadFile(dir / "hx2000.pat"), "");  // made empty at opening
    EXPECT_EQ(List(*dialog).topLevelItemCount(), 0);
    dialog->BitBtn1Click();
    // OK writes the header into the file made empty at opening, and the start file keeps its False
    // entry as it was.
    EXPECT_EQ(test::ReadFile(dir / "hx2000.pat"), kSuccessionHeader);
    EXPECT_EQ(test::ReadFile(dir / "hxboot.pat"), kBootHeader + "False\r\n/b.hxp\r\n");
}

}  // namespace
}  // namespace hx
