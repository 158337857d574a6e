/*
 * Tests the security cover window TFrmhide: first the pure rules for starting a drag and for its
 * bounds, then the cover's life beside a real main window. Action_security makes one cover placed
 * by SecurityWindowBounds over the main frame. The main window's SecurityWindow(),
 * Flags().SecurityWindowShown and the action's check mark follow the cover as it opens and closes.
 * Closed covers are removed by deferred delete, so tests flush those events with DeleteClosed
 * before checking that the pointer is gone.
 */
#include <QAction>
#include <QApplication>
#include <QTest>

#include "mainwin/TFrmhide.h"
#include "tests/mainwin/MainWindowFixture.h"

namespace hx::mainwin {
namespace {

class SecurityWindow : public test::MainWindowFixture {
protected:
    // Carries out pending deleteLater requests for every object now, since no event loop runs
    // between test steps.
    static void DeleteClosed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A left press moves the window only when y is below half the height, using integer halving. For
// height 100, 49 moves and 50 does not; for 101, half is 50, so again 49 moves and 50 does not.
// Right and middle presses never move it.
TEST(SecurityWindowRules, LeftPressInTheUpperHalfMovesTheWindow) {
    struct Case {
        Qt::MouseButton button;
        int y, height;
        bool moves;
    };
    const Case cases[] = {
        {Qt::LeftButton, 0, 100, true},    {Qt::LeftButton, 49, 100, true},
        {Qt::LeftButton, 50, 100, false},  {Qt::LeftButton, 99, 100, false},
        {Qt::LeftButton, 50, 101, false},  {Qt::LeftButton, 49, 101, true},
        {Qt::RightButton, 10, 100, false}, {Qt::MiddleButton, 10, 100, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartsWindowMove(c.button, c.y, c.height), c.moves) << c.y << "/" << c.height;
    }
}

// The cover keeps the frame's x and width and starts 95 pixels lower, ending at the frame's
// bottom: 80 + 95 = 175 and 567 - 95 = 472.
TEST(SecurityWindowRules, BoundsBelowTheMenuAndToolBar) {
    EXPECT_EQ(SecurityWindowBounds(QRect(100, 80, 700, 567)), QRect(100, 175, 700, 472));
}

// The cover is a frameless, always-on-top tool window over the frame. After a page change and a
// resize it is placed again from the new frame, and TSheet1 stays the shown page.
TEST_F(SecurityWindow, CoversTheMainWindowAndFollowsItsResize) {
    auto window = MakeWindow();
    window->setGeometry(100, 80, 700, 567);
    window->show();
    window->ui().Action_security->trigger();
    TFrmhide* cover = window->SecurityWindow();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_TRUE(window->Flags().SecurityWindowShown);
    EXPECT_TRUE(window->ui().Action_security->isChecked());
    EXPECT_EQ(cover->windowTitle(), QStringLiteral("簡易セキュリティウィンドウ"));
    const Qt::WindowFlags flags = cover->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(cover->windowType(), Qt::Tool);
    EXPECT_EQ(cover->geometry(), SecurityWindowBounds(window->frameGeometry()));

    window->ui().PControl1->setCurrentIndex(1);
    window->resize(820, 640);
    // Lets the resize events reach the cover before its geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(cover->geometry(), SecurityWindowBounds(window->frameGeometry()));
    EXPECT_EQ(cover->width(), window->frameGeometry().width());
    EXPECT_EQ(window->ui().PControl1->currentWidget(), window->ui().TSheet1);
}

// A second trigger keeps the first cover, the checked state and a single TFrmhide child.
TEST_F(SecurityWindow, TheCommandOnAnOpenWindowDoesNothing) {
    auto window = MakeWindow();
    window->show();
    window->ui().Action_security->trigger();
    TFrmhide* first = window->SecurityWindow();
    window->ui().Action_security->trigger();
    EXPECT_EQ(window->SecurityWindow(), first);
    EXPECT_TRUE(window->ui().Action_security->isChecked());
    EXPECT_EQ(window->findChildren<TFrmhide*>().size(), 1);
}

// F4 alone and Escape are ignored. Alt+F4 closes the cover and clears its pointer, flag and check
// mark, and the command can then make a new cover.
TEST_F(SecurityWindow, AltF4ClosesItAndUnchecksTheCommand) {
    auto window = MakeWindow();
    window->show();
    window->ui().Action_security->trigger();
    TFrmhide* cover = window->SecurityWindow();
    QTest::keyClick(cover, Qt::Key_F4);
    QTest::keyClick(cover, Qt::Key_Escape);
    ASSERT_TRUE(cover->isVisible()) << "only Alt+F4 closes it";
    QTest::keyClick(cover, Qt::Key_F4, Qt::AltModifier);
    DeleteClosed();
    EXPECT_EQ(window->SecurityWindow(), nullptr);
    EXPECT_FALSE(window->Flags().SecurityWindowShown);
    EXPECT_FALSE(window->ui().Action_security->isChecked());
    window->ui().Action_security->trigger();
    EXPECT_NE(window->SecurityWindow(), nullptr) << "the command makes a new one";
}

// The cover takes activation and focus, and takes them back when the main window is activated.
// Keys pressed on it still reach the main window's shortcuts, shown by F12 triggering probe once,
// and Alt+F4 closes the cover while the main window stays.
TEST_F(SecurityWindow, ItHoldsTheKeyboardSoAltF4ClosesItAloneAndCommandKeysStillWork) {
    auto window = MakeWindow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Parented to the window, so it is deleted with it.
    auto* probe = new QAction(window.get());  // a command of the main window with its key
    probe->setShortcut(Qt::Key_F12);
    window->addAction(probe);
    int probed = 0;
    QObject::connect(probe, &QAction::triggered, [&probed] { ++probed; });

    window->ui().Action_security->trigger();
    TFrmhide* cover = window->SecurityWindow();
    // Activation comes later, so the test waits for it instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == cover; }));
    EXPECT_EQ(QApplication::focusWidget(), cover);
    // The main window taking the activation back hands it to the cover again.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == cover; }));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(probed, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
    DeleteClosed();
    EXPECT_EQ(window->SecurityWindow(), nullptr);
    EXPECT_FALSE(window->ui().Action_security->isChecked());
    EXPECT_TRUE(window->isVisible());
}

// Minimising to the tray closes the cover but sets State().SecurityWindowWanted, so
// RestoreFromTray opens a new cover and checks the command again.
TEST_F(SecurityWindow, MinimisingToTheTrayClosesItAndTheRestoreReopensIt) {
    auto window = MakeWindow();
    window->show();
    window->ui().Action_security->trigger();
    window->MinimizeToTray();
    DeleteClosed();
    EXPECT_EQ(window->SecurityWindow(), nullptr);
    EXPECT_FALSE(window->Flags().SecurityWindowShown);
    EXPECT_TRUE(window->State().SecurityWindowWanted);
    window->RestoreFromTray();
    ASSERT_NE(window->SecurityWindow(), nullptr);
    EXPECT_TRUE(window->SecurityWindow()->isVisible());
    EXPECT_TRUE(window->ui().Action_security->isChecked());
}

}  // namespace
}  // namespace hx::mainwin
