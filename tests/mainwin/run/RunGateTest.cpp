/*
 * Checks that the main window takes on one piece of work at a time. Inside a backup run the hook
 * finds the window busy, and a nested run, a restore, a decryption or a close starts nothing and
 * shows no dialog; the close becomes a cancel request instead. Driven alone, RunGate refuses every
 * kind of work while a pass is held, and a postponed close fires when the pass ends.
 */
#include "mainwin/run/RunGate.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "tests/mainwin/MainWindowFixture.h"

namespace hx::mainwin::run {
namespace {

struct RunGateTest : test::MainWindowFixture {};

TEST_F(RunGateTest, NothingStartsInsideABackupRunAndACloseWaitsForItsEnd) {
    bool busy = false, visible = false, cancelled = false;
    MainWindowServices services(dialogs, store, programFolder, &patterns);
    services.trayAvailable = [] { return false; };
    services.runBackup = [&](TFrmMain& w, bool continuous) {
        runs.push_back(continuous);
        busy = w.RunBusy();
        w.RunBackup(true);
        w.ui().Button_restroe_run->click();  // no box for the missing restore folder
        w.ui().Button_decode->click();       // no warning for the missing password
        w.close();
        visible = w.isVisible();
        cancelled = w.Host().Run().CancelRequested;
    };
    auto window = std::make_unique<TFrmMain>(services);
    window->show();
    window->RunBackup(false);

    // Only the outer call reached the hook; the nested RunBackup(true) added no entry.
    EXPECT_EQ(runs, std::vector<bool>{false});
    EXPECT_TRUE(busy);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(visible);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(window->RunBusy());
    // The postponed close comes through the event loop, so the window stays visible until events
    // are processed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
}

TEST(RunGate, OnePassAtATimeAndTheCancelOfAPostponedClose) {
    int cancels = 0, closes = 0;
    RunGate gate([&] { ++cancels; });
    // With no work under way there is nothing to postpone: the call returns false and does not run
    // the callback either, as closes is still 0 further down.
    EXPECT_FALSE(gate.PostponeClose([&] { ++closes; }));
    {
        RunGate::Pass pass = gate.Enter(WorkKind::Restore);
        ASSERT_TRUE(pass);
        EXPECT_EQ(gate.Current(), WorkKind::Restore);
        EXPECT_FALSE(gate.Enter(WorkKind::Backup));
        EXPECT_FALSE(gate.Enter(WorkKind::Decryption));
        EXPECT_TRUE(gate.PostponeClose([&] { ++closes; }));
        EXPECT_EQ(closes, 0);
    }
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(gate.Busy());
    RunGate::Pass again = gate.Enter(WorkKind::Decryption);
    EXPECT_TRUE(again);
}

}  // namespace
}  // namespace hx::mainwin::run
