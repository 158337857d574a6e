// The update-now command drives the window's own run, and the cancel command stops it.
#include <QAction>

#include "tests/mainwin/run/BackupRunFixture.h"

namespace hx::mainwin::run {
namespace {

TEST_F(BackupRunTest, UpdateNowRunsTheShownPatternAndCancelMarksItsEnd) {
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "finished");
        backupItem = [&](engine::Engine& engine, const engine::BackupItemArgs& call) {
            if (cancel) {
                window->ui().Action_koushin_cancel->trigger();
            } else {
                EngineBackupItem([] { return std::time_t(0); })(engine, call);
            }
        };
        Open(MakePattern());
        window->UpdateRunActions();
        window->ui().Action_koushin->trigger();
        EXPECT_EQ(Pane().endsWith(QStringLiteral("更新をキャンセルしました。")), cancel)
            << Pane().toStdString();
        EXPECT_EQ(QFile::exists(QString::fromStdString(dir / "dst/a.txt")), !cancel);
        EXPECT_FALSE(window->RunBusy());
    }
}

}  // namespace
}  // namespace hx::mainwin::run
