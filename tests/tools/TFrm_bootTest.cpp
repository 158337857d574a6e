/*
 * Tests TFrm_boot, the dialog that offers startup patterns read from hxboot.pat in a given folder.
 * The file is a header line followed by pairs of lines: a True or False flag, then a pattern path,
 * each ending in CRLF. Each test writes the file, builds a chooser for the folder, and reads the
 * offered rows or the chosen name and folder. ChooseStartupPattern runs the chooser modally
 * through scripted dialogs.
 */
#include "tools/TFrm_boot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "tests/support/TempDir.h"
#include "tests/tools/RecordingToolHost.h"
#include "ui_TFrm_boot.h"

namespace hx {
namespace {

using tools::TFrm_boot;

// The line every list file starts with, before the first flag.
const std::string kHeader = "Hozonix2000 Boot File\r\n";

struct TFrm_bootTest : ::testing::Test {
    test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path()) + QLatin1Char('/');

    // The column-0 text of each offered row, in list order.
    static QStringList Rows(TFrm_boot& chooser) {
        QStringList rows;
        QTreeWidget& list = *chooser.ui().ListView_boot_pat;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            rows << list.topLevelItem(i)->text(0);
        return rows;
    }
};

// The False entry is skipped, and the empty line ends the list, so Four is never offered.
TEST_F(TFrm_bootTest, OffersTheEnabledEntriesUpToTheFirstEmptyLine) {
    test::WriteFile(dir / "hxboot.pat", kHeader +
                                            "True\r\n/p/One.hxp\r\nFalse\r\n/p/Two.hxp\r\n"
                                            "True\r\n/p/Three.hxp\r\n\r\nTrue\r\n/p/Four.hxp\r\n");
    TFrm_boot chooser(folder);
    EXPECT_EQ(Rows(chooser), (QStringList{"/p/One.hxp", "/p/Three.hxp"}));
}

// OK with no row selected leaves Chosen empty and the result at 0. Once a row is selected,
// "/d/Pat/Daily.hxp" gives the name "Daily" and the folder "/d/Pat/".
TEST_F(TFrm_bootTest, TheChosenPatternGivesItsNameAndFolder) {
    test::WriteFile(dir / "hxboot.pat", kHeader + "True\r\n/d/Pat/Daily.hxp\r\n");
    TFrm_boot chooser(folder);
    chooser.Button_okClick();  // nothing selected: the dialog stays
    EXPECT_FALSE(chooser.Chosen());
    EXPECT_EQ(chooser.result(), 0);
    QTreeWidget& list = *chooser.ui().ListView_boot_pat;
    list.setCurrentItem(list.topLevelItem(0));
    chooser.ListView_boot_patClick();
    EXPECT_EQ(chooser.ui().Label_patname->text(), "Daily");
    chooser.Button_okClick();
    ASSERT_TRUE(chooser.Chosen());
    EXPECT_EQ(chooser.Chosen()->first, "Daily");
    EXPECT_EQ(chooser.Chosen()->second, "/d/Pat/");
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
}

TEST_F(TFrm_bootTest, CancelChoosesNothing) {
    test::WriteFile(dir / "hxboot.pat", kHeader + "True\r\n/d/Daily.hxp\r\n");
    test::ScriptedDialogs dialogs;
    // Selects a row and then cancels; the chooser's own result is returned as the modal answer, so
    // nothing is chosen.
    dialogs.onModal = [](QDialog& dialog) {
        auto& chooser = static_cast<TFrm_boot&>(dialog);
        QTreeWidget& list = *chooser.ui().ListView_boot_pat;
        list.setCurrentItem(list.topLevelItem(0));
        chooser.Button_cancelClick();
        return chooser.result();
    };
    EXPECT_FALSE(tools::ChooseStartupPattern(dialogs, folder, nullptr));
}

// With no file, an empty file is made and nothing is offered. A flag with no path after it also
// offers nothing, and that file is left byte for byte.
TEST_F(TFrm_bootTest, AMissingListIsMadeEmptyAndAnUnreadableOneIsLeftAlone) {
    {
        TFrm_boot chooser(folder);
        EXPECT_TRUE(Rows(chooser).isEmpty());
    }
    EXPECT_EQ(test::ReadFile(dir / "hxboot.pat"), "");
    const std::string broken = kHeader + "True\r\n";
    test::WriteFile(dir / "hxboot.pat", broken);
    {
        TFrm_boot chooser(folder);
        EXPECT_TRUE(Rows(chooser).isEmpty());
    }
    EXPECT_EQ(test::ReadFile(dir / "hxboot.pat"), broken);
}

}  // namespace
}  // namespace hx
