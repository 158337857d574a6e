/*
 * Tests how the TFrmsql window keeps its settings in the store. Settings are saved on a page
 * change and by SaveSettings, and the position on close. The password is sealed, the position and
 * size are restored on the next start, and the minute is padded. A save must also not lose values
 * another process wrote meanwhile. Key and WriteStore write a REGEDIT4 text file directly, to seed
 * the store with older data before a window reads it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>

#include "common/settings/ProgramSettings.h"
#include "tests/sqltool/tool/SqlToolFixture.h"

namespace hx::test {
namespace {

using common::kSqlSettingsKey;
using common::kSqlWindowKey;

// A section header line in REGEDIT4 text, ended with CRLF.
std::string Key(const char* key) {
    return std::string("[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\") + key + "]\r\n";
}

// Creates the store's folder first and prefixes the REGEDIT4 header and a blank line.
void WriteStore(const std::string& path, const std::string& body) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, "REGEDIT4\r\n\r\n" + body);
}

using SqlToolSettingsTest = SqlToolFixture;

// Switching the page to index 2 is the only save trigger here. Everything set beforehand must then
// be in the store: the texts under the window key, and the check boxes under the settings key as
// AccTime, Tue and Tray, with Mon still false. RegM is read as "00", two digits even with no
// minute set.
TEST_F(SqlToolSettingsTest, APageChangeSavesEverySettingWithThePasswordSealed) {
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    Find<QLineEdit>(*window, "Edit_user").setText("sa");
    Find<QLineEdit>(*window, "MaskEdit_pass").setText("pa ss");
    Find<QLineEdit>(*window, "Edit_isql").setText("/opt/mssql-tools/bin/sqlcmd");
    Find<QLineEdit>(*window, "Edit_kokyuku").setText(" 山田 ");
    Find<QCheckBox>(*window, "CheckBox10").setChecked(true);
    Find<QCheckBox>(*window, "CBox27").setChecked(true);
    Find<QCheckBox>(*window, "CBox_Tray").setChecked(true);
    Find<QTabWidget>(*window, "PControl1").setCurrentIndex(2);

    // The store gives the password back in plain text, yet the file's bytes hold only a value
    // starting with hxprot1:.
    const common::DirectKey key = store.OpenKey(kSqlWindowKey);
    EXPECT_EQ(*key.ReadText("User_name"), "sa");
    EXPECT_EQ(*key.ReadText("User_pass"), "pa ss");
    EXPECT_EQ(*key.ReadText("User_isql"), "/opt/mssql-tools/bin/sqlcmd");
    EXPECT_EQ(*key.ReadText("User_kokyuku"), " 山田 ");
    EXPECT_EQ(*key.ReadInteger("Column(2)"), 130);
    EXPECT_EQ(*key.ReadInteger("SqlToolLeft"), window->x());
    EXPECT_TRUE(store.ReadBool(kSqlSettingsKey, "AccTime", false));
    EXPECT_TRUE(store.ReadBool(kSqlSettingsKey, "Tue", false));
    EXPECT_FALSE(store.ReadBool(kSqlSettingsKey, "Mon", true));
    EXPECT_TRUE(store.ReadBool(kSqlSettingsKey, "Tray", false));
    EXPECT_EQ(store.ReadText(kSqlSettingsKey, "RegM", ""), "00");
    const std::string bytes = ReadFile(StorePath());
    EXPECT_EQ(bytes.find("pa ss"), std::string::npos);
    EXPECT_NE(bytes.find("\"User_pass\"=\"hxprot1:"), std::string::npos);
}

// The first start shows the design size 434x358 at 430,405. After a move to 200,150 and a close,
// three more starts each open there and save the same position and size, so nothing drifts.
TEST_F(SqlToolSettingsTest, TheWindowOpensAtItsDesignPlaceFirstAndWhereItClosedAfter) {
    auto first = MakeWindow();
    first->FormCreate({"-no"});
    const QSize design = first->size();
    EXPECT_EQ(design, QSize(434, 358));
    EXPECT_EQ(first->pos(), QPoint(430, 405));
    first->move(200, 150);
    ASSERT_TRUE(first->close());
    first.reset();

    // Each start restores what the last close saved, so restarts never move the window.
    const common::DirectKey saved = store.OpenKey(kSqlWindowKey);
    const int top = *saved.ReadInteger("SqlToolTop");
    const int left = *saved.ReadInteger("SqlToolLeft");
    EXPECT_EQ(QPoint(left, top), QPoint(200, 150));
    for (int start = 0; start < 3; ++start) {
        auto window = MakeWindow();
        window->FormCreate({"-no"});
        EXPECT_EQ(window->pos(), QPoint(200, 150)) << start;
        ASSERT_TRUE(window->close());
        const common::DirectKey again = store.OpenKey(kSqlWindowKey);
        EXPECT_EQ(*again.ReadInteger("SqlToolTop"), top) << start;
        EXPECT_EQ(*again.ReadInteger("SqlToolLeft"), left) << start;
        EXPECT_EQ(*again.ReadInteger("SqlToolWidth"), design.width()) << start;
        EXPECT_EQ(*again.ReadInteger("SqlToolHeight"), design.height()) << start;
    }

    // A stored size is applied; one smaller than the pages' layout gives the design size.
    struct Case {
        QSize stored, shown;
    };
    // Each dimension is raised to the design size on its own. 500x420 is kept, 100x50 gives
    // 434x358, and 600x10 keeps its width but gets height 358.
    const Case cases[] = {{{500, 420}, {500, 420}}, {{100, 50}, design}, {{600, 10}, {600, 358}}};
    for (const Case& c : cases) {
        ASSERT_TRUE(store.WriteDirectInteger(kSqlWindowKey, "SqlToolWidth", c.stored.width()).ok());
        ASSERT_TRUE(
            store.WriteDirectInteger(kSqlWindowKey, "SqlToolHeight", c.stored.height()).ok());
        auto window = MakeWindow();
        window->FormCreate({"-no"});
        EXPECT_EQ(window->size(), c.shown) << c.stored.width() << "x" << c.stored.height();
        // Equal minimum and maximum sizes mean the window cannot be resized.
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the border stays fixed";
    }
}

// A password stored without the seal is shown as read. After one save the plain text is gone from
// the file, but reading the key still gives it back.
TEST_F(SqlToolSettingsTest, AnOlderPlainPasswordIsReadAndWrittenBackSealed) {
    WriteStore(StorePath(), Key("Window\\Sql") + "\"User_pass\"=\"old-plain\"\r\n\r\n");
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    EXPECT_EQ(Find<QLineEdit>(*window, "MaskEdit_pass").text(), "old-plain");
    window->SaveSettings();
    EXPECT_EQ(ReadFile(StorePath()).find("old-plain"), std::string::npos);
    EXPECT_EQ(*store.OpenKey(kSqlWindowKey).ReadText("User_pass"), "old-plain");
}

// A stored minute "5" shows as "05" and is saved back as "05", while the hour "7" stays unpadded.
// With no day or week choice stored, neither radio button is checked.
TEST_F(SqlToolSettingsTest, TheMinuteIsStoredWithTwoDigitsAndNoChoiceStaysNoChoice) {
    ASSERT_TRUE(store.WriteText(kSqlSettingsKey, "RegM", "5").ok());
    ASSERT_TRUE(store.WriteText(kSqlSettingsKey, "RegH", "7").ok());
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    EXPECT_EQ(Find<QSpinBox>(*window, "EdtM").text(), "05");
    EXPECT_EQ(Find<QSpinBox>(*window, "EdtH").value(), 7);
    EXPECT_FALSE(Find<QRadioButton>(*window, "RButton_day").isChecked());
    EXPECT_FALSE(Find<QRadioButton>(*window, "RButton_week").isChecked());
    window->SaveSettings();
    EXPECT_EQ(store.ReadText(kSqlSettingsKey, "RegM", ""), "05");
    EXPECT_EQ(store.ReadText(kSqlSettingsKey, "RegH", ""), "7");
}

// A forked child makes 1000 separate writes under "Other" through its own store, while the parent
// saves as often as it can. Afterwards every child value and the parent's user name must all be
// present, so no save may drop what the other wrote.
TEST_F(SqlToolSettingsTest, SavingWhileAnotherProgramWritesLosesNothing) {
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    Find<QLineEdit>(*window, "Edit_user").setText("sa");
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // The other program: a thousand single changes, each its own locked step.
        common::SettingsStore other(common::SettingsStore::UserFolder());
        int failures = 0;
        for (int i = 0; i < 1000; ++i) {
            if (!other.WriteText("Other", "V" + std::to_string(i), std::to_string(i)).ok())
                ++failures;
        }
        // _exit skips atexit handlers and static destructors, so the child ends without running
        // the test framework's teardown.
        _exit(failures == 0 ? 0 : 1);
    }
    int saves = 0;
    int status = 0;
    // WNOHANG returns 0 while the child still runs, so the parent keeps saving until the child
    // ends.
    while (waitpid(writer, &status, WNOHANG) == 0) {
        window->SaveSettings();
        ++saves;
    }
    // One more save after the child is done.
    window->SaveSettings();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GT(saves, 0);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(store.ReadText("Other", "V" + std::to_string(i), "lost"), std::to_string(i)) << i;
    EXPECT_EQ(*store.OpenKey(kSqlWindowKey).ReadText("User_name"), "sa");
}

}  // namespace
}  // namespace hx::test
