/*
 * Tests the main window's view commands by triggering their QActions, as a menu click would, and
 * then checking both the widgets and the settings store. It covers tool bar captions and gradient,
 * the status bar's place below the progress bars, the memo line in the result pane, the free-disk
 * unit, the status line width on resize, always-on-top, and row icons after a splitter move. Tests
 * that measure geometry show the window and call processEvents first, so that the layout has been
 * carried out before anything is read.
 */
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "mainwin/view/ToolBarLook.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin {
namespace {

class MainWindowViewCommands : public test::MainWindowFixture {};

TEST_F(MainWindowViewCommands, CaptionsOffShowPicturesOnlyOnANarrowerBar) {
    auto window = MakeWindow();
    window->show();
    QToolBar& bar = *window->ui().TBar1;
    QAction& captions = *window->ui().Action_toolbar_Cap;
    ASSERT_TRUE(captions.isChecked());
    QList<QToolButton*> buttons = bar.findChildren<QToolButton*>();
    buttons.removeIf([](QToolButton* b) { return b->text().isEmpty(); });  // the bar's own
    ASSERT_FALSE(buttons.isEmpty());
    struct Step {
        bool checked;
        Qt::ToolButtonStyle style;
        int width;
    };
    // Captions start on, so the first trigger turns them off: buttons become icon-only and the
    // bar's width is capped at kToolBarWidthIconsOnly. The second trigger restores text under the
    // icons and the wider cap.
    for (Step step : {Step{false, Qt::ToolButtonIconOnly, kToolBarWidthIconsOnly},
                      Step{true, Qt::ToolButtonTextUnderIcon, kToolBarWidthWithCaptions}}) {
        captions.trigger();
        QApplication::processEvents();
        EXPECT_EQ(captions.isChecked(), step.checked);
        // ToolBar_Cap is read with the opposite of the expected value as its default, so a key
        // that was never written fails the check.
        EXPECT_EQ(store.ReadBool("Settings", "ToolBar_Cap", !step.checked), step.checked);
        EXPECT_EQ(bar.maximumWidth(), step.width);
        EXPECT_LE(bar.width(), step.width);
        for (QToolButton* button : buttons) {
            EXPECT_EQ(button->toolButtonStyle(), step.style) << button->text().toStdString();
            EXPECT_FALSE(button->icon().isNull()) << button->text().toStdString();
        }
    }
}

// The gradient is a style sheet on the tool bar. Turning it off clears the sheet and stores
// ToolBar_gra false; turning it on sets a sheet containing "gradient" again and stores true, each
// read with the opposite default.
TEST_F(MainWindowViewCommands, GradientOffAndOnAgain) {
    auto window = MakeWindow();
    window->show();
    QToolBar& bar = *window->ui().TBar1;
    ASSERT_FALSE(bar.styleSheet().isEmpty()) << "drawn with the gradient by default";
    window->ui().Action_toolbar_gra->trigger();
    EXPECT_TRUE(bar.styleSheet().isEmpty());
    EXPECT_FALSE(store.ReadBool("Settings", "ToolBar_gra", true));
    window->ui().Action_toolbar_gra->trigger();
    EXPECT_TRUE(bar.styleSheet().contains(QStringLiteral("gradient")));
    EXPECT_TRUE(store.ReadBool("Settings", "ToolBar_gra", false));
}

// After the status bar is hidden and shown again, its top, mapped into window coordinates, must be
// at or below the bottom edge of both ProgressBar1 and PBar_fsize.
TEST_F(MainWindowViewCommands, TheStatusBarComesBackBelowTheProgressBars) {
    auto window = MakeWindow();
    window->show();
    Ui::TFrmMain& ui = window->ui();
    ui.Action_StatusBar->trigger();
    EXPECT_FALSE(ui.StatusBar1->isVisible());
    ui.Action_StatusBar->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(ui.StatusBar1->isVisible());
    ASSERT_TRUE(ui.ProgressBar1->isVisible());
    const int statusTop = ui.StatusBar1->mapTo(window.get(), QPoint(0, 0)).y();
    for (QWidget* bar :
         {static_cast<QWidget*>(ui.ProgressBar1), static_cast<QWidget*>(ui.PBar_fsize)}) {
        EXPECT_GE(statusTop, bar->mapTo(window.get(), QPoint(0, bar->height())).y());
    }
}

// An empty memo prints a fixed notice, and any other memo is printed as written; in both cases the
// text follows the user memo heading line.
TEST_F(MainWindowViewCommands, UserMemoLines) {
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("メモは設定されていません。-- 【system】")},
        {QStringLiteral("月曜は外付けに"), QStringLiteral("月曜は外付けに")},
    };
    for (const auto& [memo, line] : cases) {
        auto window = MakeWindow();
        window->ui().Edit_Memo->setText(memo);
        window->ui().Action_Action_Memo_kakunin->trigger();
        EXPECT_EQ(window->ui().RichEdit1->toPlainText(),
                  QStringLiteral("-- <ユーザーメモ> --\n") + line);
    }
}

// The MB command stores 2 and the byte command stores 1 under FreeDisk, and the two actions check
// exclusively. The destination row's second column is rewritten at once in the chosen unit, while
// the third column holds the file system.
TEST_F(MainWindowViewCommands, FreeDiskUnitIsStoredAndShown) {
    test::TempDir dir;
    common::Pattern pattern;
    pattern.destinations.resize(1);
    pattern.destinations[0].path = dir.path();
    auto window = MakeWindow();
    window->ShowPattern(pattern);
    // The item is fetched once and read again after the second trigger, so the test relies on the
    // command updating this row in place.
    QTreeWidgetItem& row = *window->ui().ListView_sub->topLevelItem(0);

    window->ui().Action_FreeDisk_MByte->trigger();
    EXPECT_EQ(store.ReadInteger("Settings", "FreeDisk", 0), 2);
    EXPECT_TRUE(window->ui().Action_FreeDisk_MByte->isChecked());
    EXPECT_FALSE(window->ui().Action_FreeDisk_Byte->isChecked());
    EXPECT_TRUE(row.text(1).startsWith(QStringLiteral("約 "))) << row.text(1).toStdString();
    EXPECT_TRUE(row.text(1).endsWith(QStringLiteral(" MB")));
    EXPECT_FALSE(row.text(2).isEmpty()) << "the file system";

    window->ui().Action_FreeDisk_Byte->trigger();
    EXPECT_EQ(store.ReadInteger("Settings", "FreeDisk", 0), 1);
    EXPECT_TRUE(window->ui().Action_FreeDisk_Byte->isChecked());
    EXPECT_FALSE(window->ui().Action_FreeDisk_MByte->isChecked());
    EXPECT_TRUE(row.text(1).endsWith(QStringLiteral(" バイト")));
}

// Panel 0 absorbs the whole change in window width: going from 900 to 800 shrinks it by exactly
// 100.
TEST_F(MainWindowViewCommands, NarrowingTheWindowNarrowsTheStatusLine) {
    auto window = MakeWindow();
    window->resize(900, 600);
    window->show();
    QApplication::processEvents();
    const int before = window->StatusPanel(0).width();
    window->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(window->StatusPanel(0).width(), before - 100);
}

// Each trigger of Action_temae flips WindowStaysOnTopHint. Changing window flags in Qt hides a
// widget, so visibility and geometry are checked after both the on step and the off step.
TEST_F(MainWindowViewCommands, AlwaysOnTopKeepsThePlaceAndSize) {
    auto window = MakeWindow();
    window->setGeometry(120, 90, 760, 610);
    window->show();
    QApplication::processEvents();
    const QRect bounds = window->geometry();
    for (bool on : {true, false}) {
        window->ui().Action_temae->trigger();
        QApplication::processEvents();
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->geometry(), bounds);
    }
}

TEST_F(MainWindowViewCommands, MovingTheSplitterGivesTheRowsTheirIconsAgain) {
    test::TempDir dir;
    common::Pattern pattern;
    pattern.sources.resize(1);
    pattern.sources[0].path = dir.path() + "/";
    auto window = MakeWindow();
    window->ShowPattern(pattern);
    QTreeWidgetItem& row = *window->ui().ListView_main->topLevelItem(0);
    row.setIcon(0, QIcon());
    // The signal is emitted directly instead of dragging, so the test checks only that the
    // splitter handler puts icons back on rows of ListView_main.
    emit window->ui().Splitter2->splitterMoved(120, 1);
    EXPECT_FALSE(row.icon(0).isNull());
}

}  // namespace
}  // namespace hx::mainwin
