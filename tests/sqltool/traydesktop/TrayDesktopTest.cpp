/*
 * Runs TTaskTrayIcon against real notification areas: trayer panels started as child processes on
 * the test program's X display. An icon counts as docked when its geometry is non-empty. Docking
 * happens through messages with the tray, so every check waits in WaitUntil while the event loop
 * runs. Trays a test started are killed in TearDown, and SetUp waits until no tray is seen.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "sqltool/tray/TTaskTrayIcon.h"

namespace hx::sqltool {
namespace {

// Runs the event loop until `condition` holds; false when it never did.
bool WaitUntil(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        // A short nested loop lets the tray's messages be handled between checks, for at most 20
        // ms each; the whole wait gives up after 20 seconds.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool Docked(const TTaskTrayIcon& icon) {
    return !icon.Geometry().isEmpty();
}

class TrayDesktopTest : public ::testing::Test {
protected:
    // Each test starts with no tray, also after one that left its tray running.
    void SetUp() override {
        // A tray killed by an earlier test can still be reported for a moment, so this waits until
        // Qt sees none.
        ASSERT_TRUE(WaitUntil([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }));
    }
    void TearDown() override {
        for (auto& tray : trays_)
            StopTray(*tray);
    }

    // A notification area: a panel whose tray takes docked icons.
    QProcess& StartTray() {
        trays_.push_back(std::make_unique<QProcess>());
        QProcess& tray = *trays_.back();
        tray.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tray.start(QStringLiteral("trayer"),
                   {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                    QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                    QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--height"),
                    QStringLiteral("24")});
        EXPECT_TRUE(tray.waitForStarted()) << "trayer could not start";
        // The process starting is not enough; the test waits until Qt sees a tray.
        EXPECT_TRUE(WaitUntil(&QSystemTrayIcon::isSystemTrayAvailable));
        return tray;
    }
    static void StopTray(QProcess& tray) {
        // Returns early for a tray already stopped, so a test's own StopTray and TearDown can both
        // run.
        if (tray.state() == QProcess::NotRunning) return;
        tray.kill();
        tray.waitForFinished();
    }

    static std::unique_ptr<TTaskTrayIcon> MakeIcon(Qt::GlobalColor colour) {
        auto icon = std::make_unique<TTaskTrayIcon>();
        QPixmap pixmap(22, 22);
        pixmap.fill(colour);
        icon->SetIconHandle(QIcon(pixmap));
        icon->SetTip(QStringLiteral("HXSQL"));
        return icon;
    }

    std::vector<std::unique_ptr<QProcess>> trays_;
};

TEST_F(TrayDesktopTest, TheIconLeavesWithItsTrayAndComesBackInANewOne) {
    QProcess& first = StartTray();
    auto icon = MakeIcon(Qt::red);
    EXPECT_TRUE(icon->Add());
    ASSERT_TRUE(WaitUntil([&] { return Docked(*icon); }));

    StopTray(first);
    // Killing the tray undocks the icon, and Registered turns false without any call on it.
    ASSERT_TRUE(WaitUntil([&] { return !Docked(*icon); }));
    EXPECT_FALSE(icon->Registered());

    StartTray();
    // A new tray takes the icon back by itself.
    ASSERT_TRUE(WaitUntil([&] { return Docked(*icon); }));
    EXPECT_TRUE(icon->Registered());
}

TEST_F(TrayDesktopTest, AnIconAddedBeforeAnyTrayAppearsWhenOneStarts) {
    auto icon = MakeIcon(Qt::green);
    // Add reports false with no tray, yet the icon is still wanted and docks once one starts.
    EXPECT_FALSE(icon->Add()) << "not registered, and no error";
    EXPECT_FALSE(icon->Modify());

    StartTray();
    ASSERT_TRUE(WaitUntil([&] { return Docked(*icon); }));
    EXPECT_TRUE(icon->Registered());
}

TEST_F(TrayDesktopTest, ADeletedIconStaysAway) {
    QProcess& first = StartTray();
    auto kept = MakeIcon(Qt::blue);
    auto deleted = MakeIcon(Qt::yellow);
    EXPECT_TRUE(kept->Add());
    EXPECT_TRUE(deleted->Add());
    ASSERT_TRUE(WaitUntil([&] { return Docked(*kept) && Docked(*deleted); }));

    EXPECT_TRUE(deleted->Delete());
    ASSERT_TRUE(WaitUntil([&] { return !Docked(*deleted); }));

    // A new tray takes back every wanted icon at once; the deleted one is not among them.
    StopTray(first);
    StartTray();
    ASSERT_TRUE(WaitUntil([&] { return Docked(*kept); }));
    // Checked after kept has docked, so the new tray has had its chance at the deleted one.
    EXPECT_FALSE(Docked(*deleted));
    EXPECT_FALSE(deleted->Registered());
}

}  // namespace
}  // namespace hx::sqltool
