// The option tool's notification-area icon docked in a real tray (trayer), its menu open.
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QWidget>

#include "screenshots/Shots.h"
#include "sqltool/tray/TTrayIcon.h"

namespace {

// Runs the event loop in 50 ms steps until the condition holds, and gives up with false after 15
// seconds.
bool SettleUntil(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(15000);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        hx::shots::ShotContext::Settle(50);
    }
    return true;
}

hx::shots::RegisterShot shot("tray-icon-menu", [](hx::shots::ShotContext& context) {
    QProcess tray;
    // Starts trayer at the top-right edge of the screen, 120 by 24 pixels.
    tray.start(QStringLiteral("trayer"),
               {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--height"),
                QStringLiteral("24"), QStringLiteral("--tint"), QStringLiteral("0xd8d8d8"),
                QStringLiteral("--transparent"), QStringLiteral("true"), QStringLiteral("--alpha"),
                QStringLiteral("0")});
    // If trayer does not start or no tray appears within the deadline, the shot saves nothing and
    // returns.
    if (!tray.waitForStarted() || !SettleUntil(&QSystemTrayIcon::isSystemTrayAvailable)) {
        std::fprintf(stderr, "no notification area for the tray picture\n");
        return;
    }
    // `owner` parents the icon, and `menu` is what the icon pops up on the right button.
    QWidget owner;
    QMenu menu;
    QAction* show = menu.addAction(QStringLiteral("メイン画面表示(&O)"));
    // The first entry is made the menu's default action.
    menu.setDefaultAction(show);
    menu.addSeparator();
    menu.addAction(QStringLiteral("DBバックアップ(&B)"));
    menu.addAction(QStringLiteral("バックアップ中止(&A)"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("終了(&X)"));

    // Created with new and deleted explicitly, before the trayer process is killed.
    auto* icon = new hx::sqltool::TTrayIcon(&owner);
    icon->SetIcon(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon));
    icon->SetTipHelp(QStringLiteral("HXSQL"));
    icon->SetRButtonPopupMenu(&menu);
    // Loaded is called only after the icon, tip and menu are set.
    icon->Loaded();
    // The icon counts as docked once its geometry is no longer empty.
    if (!SettleUntil([&] { return !icon->core().Geometry().isEmpty(); })) {
        std::fprintf(stderr, "the icon did not dock\n");
    } else {
        // As the right button does it, at the icon, once the tray has placed it.
        hx::shots::ShotContext::Settle(1000);
        const QRect at = icon->core().Geometry();
        menu.popup(at.bottomLeft() + QPoint(0, 2));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Saves a 320 by 170 rectangle at the screen's top-right. Starting at screen.right() - 319
        // makes the rectangle's last column the screen's last.
        context.SaveScreen(QStringLiteral("tray-icon-menu"),
                           QRect(screen.right() - 319, 0, 320, 170));
        menu.close();
    }
    // The icon goes first, then trayer is killed and waited for, so no process is left behind.
    delete icon;
    tray.kill();
    tray.waitForFinished();
});

}  // namespace
