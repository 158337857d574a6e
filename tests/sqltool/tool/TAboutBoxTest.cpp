/*
 * Tests the uishared memory lines and the about box opened from the window's About1 action: its
 * title, memory lines and version, its place beside the window, and the address it opens. That
 * address is the default home page, or the HomePage setting when the store has one.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/settings/ProgramSettings.h"
#include "sqltool/TAboutBox.h"
#include "tests/sqltool/tool/SqlToolFixture.h"
#include "uishared/dialogs/MemoryLines.h"

namespace hx::test {
namespace {

// 536870912 bytes is 524,288 KB; 1536 bytes is 1.5 KB, which rounds to 2 KB.
TEST(TAboutBoxLines, MemoryInKilobytesWithCommasInAnyLocale) {
    EXPECT_EQ(uishared::PhysicalMemoryLine(536870912), "物理メモリ　524,288 KB");
    EXPECT_EQ(uishared::AvailableMemoryLine(1536), "利用可能　　2 KB");
}

using TAboutBoxTest = SqlToolFixture;

// With no HomePage in the store, the download button opens kDefaultHomePage exactly once.
TEST_F(TAboutBoxTest, ShowsMemoryBesideTheWindowAndOpensOurPage) {
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    QStringList shown;
    QPoint at;
    dialogs.onModal = [&](QDialog& box) {
        at = box.pos();
        shown << box.windowTitle() << box.findChild<QLabel*>("PhysMem")->text()
              << box.findChild<QLabel*>("FreeRes")->text()
              << box.findChild<QLabel*>("Version")->text();
        box.findChild<QPushButton*>("Button_download")->click();
        return QDialog::Accepted;
    };
    Find<QAction>(*window, "About1").trigger();
    EXPECT_EQ(shown, (QStringList{"バージョン情報", "物理メモリ　524,288 KB",
                                  "利用可能　　262,144 KB", "Ver1.3.0.0"}));
    EXPECT_EQ(at, window->frameGeometry().topLeft() + QPoint(75, 50));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString().toStdString(), common::kDefaultHomePage);
}

TEST_F(TAboutBoxTest, TheAddressIsTheMainProgramsHomePageSetting) {
    // Written before the window is made, under the main program's settings key.
    ASSERT_TRUE(store.WriteText(common::kSettingsKey, "HomePage", "https://example.org/hx/").ok());
    auto window = MakeWindow();
    window->FormCreate({"-no"});
    QString shown;
    dialogs.onModal = [&](QDialog& box) {
        QLabel* address = box.findChild<QLabel*>("Label_url");
        shown = address->text();
        // Clicking the address label opens the same text as a URL.
        QTest::mouseClick(address, Qt::LeftButton);
        return QDialog::Accepted;
    };
    Find<QAction>(*window, "About1").trigger();
    EXPECT_EQ(shown, "https://example.org/hx/");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("https://example.org/hx/"));
}

}  // namespace
}  // namespace hx::test
