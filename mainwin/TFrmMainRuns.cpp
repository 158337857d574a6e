// The main window's runs: whether one is at work, the run commands' enabling, the
// destination's free space, and the backup run the window starts.
#include "common/settings/ScheduleSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/MainWindowRunView.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/run/BackupRun.h"
#include "mainwin/run/ScheduleTimers.h"
#include "ui_TFrmMain.h"

namespace hx::mainwin {

bool TFrmMain::RunBusy() const {
    if (services_.runBusy && services_.runBusy()) return true;
    return runGate_.Busy() || (backupRun_ && backupRun_->busy());
}

bool TFrmMain::RunInProgress() const {
    return backupRun_ && backupRun_->inProgress();
}

bool TFrmMain::CloseAfterRun() const {
    return backupRun_ && backupRun_->closeAfterRun();
}

bool TFrmMain::ReadClockRunMode() const {
    return services_.store.ReadBool(common::schedule::kRBTnow2, true);
}

void TFrmMain::UpdateRunActions() {
    const ListsShape lists = Lists();
    if (!lists.bothHaveRows() || !lists.firstRowsHavePaths()) {
        KeepRunCommandsOffWithoutRows();
        return;
    }
    // The arming disabled them and its disarming enables them again; a pattern loaded or a
    // row added meanwhile (a timer's series, a start-up load) must not arm a second time.
    if (schedule_ && schedule_->IntervalTimer().isActive()) return;
    ui_->Action_koushin->setEnabled(true);
    ui_->Action_jidou_koushin->setEnabled(true);
}

void TFrmMain::KeepRunCommandsOffWithoutRows() {
    const ListsShape lists = Lists();
    if (lists.bothHaveRows() && lists.firstRowsHavePaths()) return;
    ui_->Action_koushin->setEnabled(false);
    ui_->Action_jidou_koushin->setEnabled(false);
}

void TFrmMain::ShowDestinationFreeSpace() {
    // Without making a run: a window whose runs go elsewhere shows its destination too.
    if (backupRun_) {
        backupRun_->ShowDestinationFreeSpace();
    } else {
        runView_->ShowDestinationFreeSpace(platform::SystemVolumes());
    }
}

void TFrmMain::RunBackup(bool continuous) {
    run::RunGate::Pass pass = runGate_.Enter(run::WorkKind::Backup);
    if (!pass) return;
    if (services_.runBackup && !backupRun_) {
        services_.runBackup(*this, continuous);
        return;
    }
    BackupRunner().Run(CurrentPattern(), continuous);
}

run::BackupRun& TFrmMain::BackupRunner() {
    if (!backupRun_) {
        run::RunServices runServices;
        runServices.session = &Session();
        backupRun_ = std::make_unique<run::BackupRun>(runView_->View(), std::move(runServices));
    }
    return *backupRun_;
}

void TFrmMain::InstallBackupRun(std::unique_ptr<run::BackupRun> run) {
    backupRun_ = std::move(run);
}

}  // namespace hx::mainwin
