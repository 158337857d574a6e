/*
 * Tests how the main window's layout and view settings move between the widgets and the settings
 * store. It covers sizes, columns and bars saved at close and read at the next start, view mode
 * and tab position from stored numbers, hidden locked columns, list styles, icons and fade
 * translucency. Windows are built one after another over the same store, so what one window writes
 * is what the next one reads. FloatToolBar drives a mouse drag on the tool bar, and a free test at
 * the end checks ShortenPathToWidth on its own.
 */
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include "mainwin/ViewHelpers.h"
#include "mainwin/WindowLayout.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin {
namespace {

class MainWindowView : public test::MainWindowFixture {};

TEST_F(MainWindowView, LayoutSavedAtExitComesBackAtTheNextStart) {
    WindowLayout saved;
    {
        auto window = MakeWindow();
        window->move(40, 30);
        // Above the window's least height with the tool bar's pictures and captions.
        window->resize(820, 700);
        window->ui().Splitter2->setSizes({200, 90, 170});
        window->ui().ListView_main->header()->resizeSection(0, 300);
        window->ui().ListView_main->header()->resizeSection(4, 77);
        window->ui().ListView_sub->header()->resizeSection(2, 133);
        window->show();
        // The layout is captured before close so that the restored one can be compared field by
        // field.
        saved = CaptureWindowLayout(*window, window->ui(), window->StatusPanel(0));
        window->close();  // the close saves the layout
    }
    auto window = MakeWindow();
    window->show();
    WindowLayout restored = CaptureWindowLayout(*window, window->ui(), window->StatusPanel(0));
    EXPECT_EQ(restored.MainLeft, saved.MainLeft);
    EXPECT_EQ(restored.MainTop, saved.MainTop);
    // Width and height are compared with the numbers set above, 820 and 700, rather than with the
    // captured values.
    EXPECT_EQ(restored.MainWidth, 820);
    EXPECT_EQ(restored.MainHeight, 700);
    // Column holds the widths of both lists in one array: main section 0 is at index 7, main
    // section 4 at index 13, and sub section 2 at index 14.
    EXPECT_EQ(restored.Column, saved.Column);
    EXPECT_EQ(restored.Column[7], 300);
    EXPECT_EQ(restored.Column[13], 77);
    EXPECT_EQ(restored.Column[14], 133);
    // The close also writes MTBar1Top under the Window key, alongside the layout checked above.
    EXPECT_EQ(store.OpenKey("Window").ReadInteger("MTBar1Top").ok(), true);
}

// With nothing stored, a new window is 700 by 567, and the captured columns include 535 at index 6
// and 346 at indexes 7 and 11.
TEST_F(MainWindowView, DefaultLayoutWithoutStoredValues) {
    auto window = MakeWindow();
    WindowLayout layout = CaptureWindowLayout(*window, window->ui(), window->StatusPanel(0));
    EXPECT_EQ(layout.MainWidth, 700);
    EXPECT_EQ(layout.MainHeight, 567);
    EXPECT_EQ(layout.Column[6], 535);
    EXPECT_EQ(layout.Column[7], 346);
    EXPECT_EQ(layout.Column[11], 346);
}

// With lastpattern on, SaveWindowSettings writes back the PatFile read at start. A value changed
// in the store after StartUp is overwritten.
TEST_F(MainWindowView, RememberedPatternIsWrittenWithTheLayout) {
    ASSERT_TRUE(store.WriteBool("Settings", "lastpattern", true).ok());
    ASSERT_TRUE(store.WriteText("Settings", "PatFile", "/pats/Work.hxp").ok());
    auto window = MakeWindow();
    window->StartUp(ParseCommandLine({}));
    ASSERT_TRUE(store.WriteText("Settings", "PatFile", "/elsewhere.hxp").ok());
    window->SaveWindowSettings();
    EXPECT_EQ(store.ReadText("Settings", "PatFile", ""), "/pats/Work.hxp");
}

// Locked() reports 11 for the main list and 6 for the sub list. Main columns 5 to 11 stay hidden
// with zero width, whether they are resized in code or the divider is dragged, and sub columns 3
// to 6 stay hidden too.
TEST_F(MainWindowView, HiddenColumnsCannotBeWidened) {
    auto window = MakeWindow();
    window->show();
    QTreeWidget& list = *window->ui().ListView_main;
    QHeaderView& header = *list.header();
    EXPECT_EQ(window->Locked().main, 11);
    EXPECT_EQ(window->Locked().sub, 6);
    for (int column = 5; column <= 11; ++column) {
        header.resizeSection(column, 120);
        EXPECT_TRUE(header.isSectionHidden(column)) << column;
        EXPECT_EQ(header.sectionSize(column), 0) << column;
    }
    // Dragging the divider after the last shown column widens that column only.
    int edge = header.sectionViewportPosition(4) + header.sectionSize(4) - 1;
    // The press lands on the last pixel of section 4, where the header's resize grip lies, and the
    // drag moves it 60 pixels right.
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, QPoint(edge, 5));
    QTest::mouseMove(header.viewport(), QPoint(edge + 60, 5));
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, QPoint(edge + 60, 5));
    for (int column = 5; column <= 11; ++column)
        EXPECT_EQ(header.sectionSize(column), 0);
    for (int column = 3; column <= 6; ++column) {
        EXPECT_TRUE(window->ui().ListView_sub->header()->isSectionHidden(column)) << column;
    }
}

// One stored Viewmode value and what it must produce: the widget current in ListView_main_stack,
// the single checked view action, and whether ListView_main selects whole rows.
struct ViewCase {
    int stored;
    QWidget* (*shown)(Ui::TFrmMain&);
    QAction* (*checked)(Ui::TFrmMain&);  // null: none
    bool rowSelection;
};

// 5 gives the report list with row selection, 4 the report list without it, 1 the icon list, and
// the unknown value 9 falls back to the report list with no view action checked.
TEST_F(MainWindowView, StoredViewModeIsAppliedAtStart) {
    const ViewCase cases[] = {
        {5, [](Ui::TFrmMain& u) -> QWidget* { return u.ListView_main; },
         [](Ui::TFrmMain& u) { return u.Action_vsReportF; }, true},
        {4, [](Ui::TFrmMain& u) -> QWidget* { return u.ListView_main; },
         [](Ui::TFrmMain& u) { return u.Action_vsReport; }, false},
        {1, [](Ui::TFrmMain& u) -> QWidget* { return u.ListView_main_icons; },
         [](Ui::TFrmMain& u) { return u.Action_vsIcon; }, false},
        {9, [](Ui::TFrmMain& u) -> QWidget* { return u.ListView_main; }, nullptr, false},
    };
    for (const ViewCase& c : cases) {
        ASSERT_TRUE(store.WriteInteger("Window", "Viewmode", c.stored).ok());
        auto window = MakeWindow();
        Ui::TFrmMain& ui = window->ui();
        EXPECT_EQ(ui.ListView_main_stack->currentWidget(), c.shown(ui)) << c.stored;
        for (QAction* action : window->Views().ViewActions()) {
            // When checked is null, c.checked alone makes the expectation false, so every action
            // must be unchecked.
            EXPECT_EQ(action->isChecked(), c.checked && action == c.checked(ui)) << c.stored;
        }
        EXPECT_EQ(ui.ListView_main->selectionBehavior() == QAbstractItemView::SelectRows,
                  c.rowSelection)
            << c.stored;
    }
}

// From Viewmode 5, the cycle command moves to large icons and stores 1.
TEST_F(MainWindowView, ViewCycleFromRowSelectionGoesBackToLargeIcons) {
    ASSERT_TRUE(store.WriteInteger("Window", "Viewmode", 5).ok());
    auto window = MakeWindow();
    window->ui().Action_vs_select->trigger();
    EXPECT_TRUE(window->ui().Action_vsIcon->isChecked());
    EXPECT_EQ(store.ReadInteger("Window", "Viewmode", 0), 1);
}

// MainTab 3 puts the tabs east and 2 south, and the unknown value 9 falls back to west with no tab
// action checked.
TEST_F(MainWindowView, TabPositionFromTheStore) {
    const struct {
        int stored;
        QTabWidget::TabPosition position;
        const char* checked;
    } cases[] = {{3, QTabWidget::East, "Action_menu_right"},
                 {2, QTabWidget::South, "Action_menu_down"},
                 {9, QTabWidget::West, nullptr}};
    for (const auto& c : cases) {
        ASSERT_TRUE(store.WriteInteger("Window", "MainTab", c.stored).ok());
        auto window = MakeWindow();
        EXPECT_EQ(window->ui().PControl1->tabPosition(), c.position) << c.stored;
        for (QAction* action : window->Views().TabActions()) {
            // Actions are matched by objectName, because they come from TabActions and not from
            // the generated ui fields.
            EXPECT_EQ(action->isChecked(), c.checked && action->objectName() == c.checked)
                << c.stored;
        }
    }
}

// Left is stored as 4. Column 8 of the main list and column 4 of the sub list are shown first, so
// the test checks that the tab command hides them again and keeps the locked counts at 11 and 6.
TEST_F(MainWindowView, TabCommandStoresPositionAndKeepsColumnsHidden) {
    auto window = MakeWindow();
    // A setting column that came back into view is hidden and locked again.
    window->ui().ListView_main->header()->setSectionHidden(8, false);
    window->ui().ListView_sub->header()->setSectionHidden(4, false);
    window->ui().Action_menu_left->trigger();
    EXPECT_EQ(window->ui().PControl1->tabPosition(), QTabWidget::West);
    EXPECT_EQ(store.ReadInteger("Window", "MainTab", 0), 4);
    EXPECT_TRUE(window->ui().ListView_main->header()->isSectionHidden(8));
    EXPECT_TRUE(window->ui().ListView_sub->header()->isSectionHidden(4));
    EXPECT_EQ(window->Locked().main, 11);
    EXPECT_EQ(window->Locked().sub, 6);
}

// Drags the tool bar by its handle far away from the window, which leaves it floating.
void FloatToolBar(QToolBar& bar) {
    // Each event is sent straight to the bar, with its global position worked out from the bar's
    // local point, so no real cursor moves.
    auto send = [&bar](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, bar.mapToGlobal(local), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(&bar, &event);
    };
    const QPoint handle(7, bar.height() / 2);
    send(QEvent::MouseButtonPress, handle, Qt::LeftButton);
    // Ten steps of 40 by 60 pixels carry the press point to 400 by 600 from the handle, where the
    // button is released.
    for (int step = 1; step <= 10; ++step) {
        send(QEvent::MouseMove, handle + QPoint(40 * step, 60 * step), Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, handle + QPoint(400, 600), Qt::NoButton);
}

TEST_F(MainWindowView, AFloatingToolBarThatIsClosedComesBackDocked) {
    auto window = MakeWindow();
    window->show();
    QToolBar& bar = *window->ui().TBar1;
    FloatToolBar(bar);
    ASSERT_TRUE(bar.isFloating());
    // Closing the bar while it floats must dock it back at the top and keep it visible instead of
    // hiding it.
    bar.close();
    EXPECT_FALSE(bar.isFloating());
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(window->toolBarArea(&bar), Qt::TopToolBarArea);
    // Turned off by its command, the tool bar stays off.
    FloatToolBar(bar);
    ASSERT_TRUE(bar.isFloating());
    window->ui().Action_toolbar->trigger();
    EXPECT_FALSE(bar.isVisible());
}

// The first window turns off the status bar and the processing display. Both stay off in the next
// window, while the tool bar stays shown.
TEST_F(MainWindowView, BarTogglesAreStoredAndReadAtTheNextStart) {
    {
        auto window = MakeWindow();
        EXPECT_TRUE(window->ui().Action_StatusBar->isChecked());
        window->ui().Action_StatusBar->trigger();
        window->ui().Action_shori_hyoji->trigger();
    }
    auto window = MakeWindow();
    EXPECT_FALSE(window->ui().Action_StatusBar->isChecked());
    // isVisibleTo is used because this window is never shown, and isVisible would be false for
    // every child.
    EXPECT_FALSE(window->ui().StatusBar1->isVisibleTo(window.get()));
    EXPECT_FALSE(window->ui().ProgressBar1->isVisibleTo(window.get()));
    EXPECT_TRUE(window->ui().TBar1->isVisibleTo(window.get()));
}

// A new window has no mouse tracking on the list. With BackStyle1, 2, 3 and 5 stored true,
// ApplyListStyle turns on tracking, a pointing-hand cursor and a style sheet. Storing them false
// and applying again removes all three in one call.
TEST_F(MainWindowView, ListLookFollowsTheStoredStylesAndTurnsOffAtOnce) {
    auto window = MakeWindow();
    QTreeWidget& list = *window->ui().ListView_main;
    EXPECT_FALSE(list.hasMouseTracking()) << "the form's look until the options change";
    for (const char* name : {"BackStyle1", "BackStyle2", "BackStyle3", "BackStyle5"}) {
        ASSERT_TRUE(store.WriteBool("Settings", name, true).ok());
    }
    window->Views().ApplyListStyle();
    EXPECT_TRUE(list.hasMouseTracking());
    EXPECT_EQ(list.viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(list.styleSheet().isEmpty());
    for (const char* name : {"BackStyle1", "BackStyle2", "BackStyle3", "BackStyle5"}) {
        ASSERT_TRUE(store.WriteBool("Settings", name, false).ok());
    }
    window->Views().ApplyListStyle();
    EXPECT_FALSE(list.hasMouseTracking());
    EXPECT_EQ(list.viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(list.styleSheet().isEmpty());
}

// Rows for an existing file, a missing file and a destination folder lose their icons before each
// refresh. Both a direct RefreshListIcons and a tab move to the right must give every row in both
// lists an icon again.
TEST_F(MainWindowView, ListIconsComeBackAfterARefreshAndATabMove) {
    test::TempDir dir;
    test::WriteFile(dir / "file.txt", "1");
    test::MakeDirs(dir / "dest");
    common::Pattern pattern;
    pattern.sources.resize(2);
    pattern.sources[0].path = dir / "file.txt";
    pattern.sources[1].path = dir / "gone.txt";  // a missing path gets the plain file icon
    pattern.destinations.resize(1);
    pattern.destinations[0].path = dir / "dest/";
    auto window = MakeWindow();
    window->ShowPattern(pattern);
    const std::function<void(TFrmMain&)> refreshes[] = {
        [](TFrmMain& w) { w.RefreshListIcons(); },
        [](TFrmMain& w) { w.ui().Action_menu_right->trigger(); },
    };
    for (const auto& refresh : refreshes) {
        for (QTreeWidget* list : {window->ui().ListView_main, window->ui().ListView_sub}) {
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                list->topLevelItem(i)->setIcon(0, QIcon());
        }
        refresh(*window);
        for (QTreeWidget* list : {window->ui().ListView_main, window->ui().ListView_sub}) {
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                EXPECT_FALSE(list->topLevelItem(i)->icon(0).isNull()) << i;
        }
    }
}

// ShellFind hands the folder to the desktop as a local-file URL, recorded in opened. A path with a
// space and non-ASCII characters converts back unchanged.
TEST_F(MainWindowView, ShellFindOpensTheFolderWithTheDesktop) {
    auto window = MakeWindow();
    window->ShellFind(QStringLiteral("/srv/共有 データ/"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QStringLiteral("/srv/共有 データ/")));
    EXPECT_EQ(opened[0].toLocalFile(), QStringLiteral("/srv/共有 データ/"));
}

// Translucent fades need both BootAnim and BootAnim_ALPHA. The first two cases show that an unset
// BootAnim_ALPHA counts as true and an unset BootAnim as false.
TEST_F(MainWindowView, FadesMayChangeOpacityOnlyWithBothAnimationSettings) {
    const struct {
        std::optional<bool> anim, alpha;
        bool translucent;
    } cases[] = {{std::nullopt, std::nullopt, false},
                 {true, std::nullopt, true},
                 {true, false, false},
                 {false, true, false}};
    for (const auto& c : cases) {
        // Only set values are written, and the store is kept between cases, so each case that
        // depends on a key writes it itself.
        for (auto [name, value] : {std::pair{"BootAnim", c.anim}, {"BootAnim_ALPHA", c.alpha}}) {
            if (value) {
                ASSERT_TRUE(store.WriteBool("Settings", name, *value).ok());
            }
        }
        EXPECT_EQ(MakeWindow()->TranslucentFades(), c.translucent);
    }
}

// A path that already fits comes back unchanged. A longer one keeps its first folder and its last
// folders and file name around "..." while fitting in 400 pixels, and even a file name wider than
// the limit on its own comes back within the width.
TEST(ShortenPathToWidth, LongPathsLoseMiddleFoldersAndKeepTheName) {
    QFont font;
    QFontMetrics metrics(font);
    QString shortPath = "/home/a.txt";
    EXPECT_EQ(ShortenPathToWidth(shortPath, metrics, 400), shortPath);
    QString longPath = "/home/" + QString(80, 'x') + "/second/third/docs/report.txt";
    QString shortened = ShortenPathToWidth(longPath, metrics, 400);
    EXPECT_LE(metrics.horizontalAdvance(shortened), 400);
    EXPECT_TRUE(shortened.startsWith("/home/.../")) << shortened.toStdString();
    EXPECT_TRUE(shortened.endsWith("/docs/report.txt")) << shortened.toStdString();
    QString hugeName = "/a/b/" + QString(300, 'n') + ".txt";
    EXPECT_LE(metrics.horizontalAdvance(ShortenPathToWidth(hugeName, metrics, 400)), 400);
}

}  // namespace
}  // namespace hx::mainwin
