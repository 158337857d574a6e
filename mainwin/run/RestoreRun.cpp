#include "mainwin/run/RestoreRun.h"

#include "engine/restore/RestoreFolder.h"
#include "mainwin/MainWindowHost.h"
#include "mainwin/run/BackupRun.h"
#include "mainwin/run/DestinationChecks.h"
#include "mainwin/run/LoginDestination.h"
#include "mainwin/run/RunBoxes.h"
#include "mainwin/run/RunGate.h"
#include "mainwin/run/RunReport.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "uishared/PathText.h"

namespace hx::mainwin::run {

RestoreRun::RestoreRun(RunView view, RestoreServices services)
    : view_(view), services_(std::move(services)), engine_(view.host, *services_.files) {}

void RestoreRun::Button_restroe_runClick(const common::Pattern& shown) {
    RunGate::Pass pass = view_.gate.Enter(WorkKind::Restore);
    if (!pass) return;
    destinations_ = shown.destinations;
    const QString folder = view_.pages.RestoreFolder();
    if (folder.trimmed().isEmpty()) {
        view_.dialogs.WarnBeep();
        ErrorBox(view_.dialogs, QStringLiteral("リストア先のフォルダを指定してください。"));
        return;
    }
    const std::string restoreFolder = uishared::PathBytes(folder);
    if (!Checks(restoreFolder)) return;
    Restore(restoreFolder);
}

bool RestoreRun::Checks(const std::string& restoreFolder) {
    const std::vector<common::DestinationRow>& rows = destinations_;
    const platform::Volumes& volumes = *services_.volumes;
    bool network = false;
    if (!rows.empty()) {
        const common::DestinationRow& first = rows.front();
        network = IsNetworkDestination(first.path, volumes);
        const engine::TLogonItem logon{common::TrueFalseText(first.DestNetLogin),
                                       common::TrueFalseText(first.DestNetDisconnect),
                                       first.DestNetUser, first.DestNetPassword.plain()};
        const DestinationLogin login = LoginDestination(first.path, logon, *services_.shares);
        const std::string line = DestinationLoginLine(login, first.path, volumes);
        if (!line.empty()) view_.host.AddResultLine(line);
        if (login.result == platform::kShareLoginFailed) {
            view_.host.FlushDisplay();
            return false;
        }
    }
    return network || CheckRestoreDrive(restoreFolder);
}

bool RestoreRun::CheckRestoreDrive(const std::string& restoreFolder) {
    switch (CheckDestinationDrive(restoreFolder, *services_.volumes)) {
        case DriveCheck::MediumNotReady:
            view_.dialogs.WarnBeep();
            return AskPositioned(view_.dialogs,
                                 QStringLiteral("メディアの準備が出来てません！又は書き込み禁止"
                                                "です！処理をつづけますか？"));
        case DriveCheck::OpticalRefused:
            view_.dialogs.WarnBeep();
            ErrorBox(view_.dialogs, QStringLiteral("リストア先にＣＤ－ＲＯＭは選択できません。"));
            return false;
        case DriveCheck::Ok:
        case DriveCheck::NoRoot:  // nothing to probe: the restore's own lines tell what fails
            return true;
    }
    return true;
}

void RestoreRun::Restore(const std::string& restoreFolder) {
    MainWindowHost& host = view_.host;
    engine::RunState& run = host.Run();
    run.CancelRequested = false;
    run.ErrorCount = run.UpdatedFileCount = run.UpdateNoticeCounter = 0;
    run.ListDestinationOnce = true;
    run.LogEnabled = false;  // a restore writes no log file, whatever the last backup did
    if (run.LogLineCount > 150) run.LogLineCount = 0;
    host.AddResultLine(" ---- リストア開始 ---- " + LogTimeText(LocalTime(services_.now)));
    run.AskBeforeDelete = true;
    run.DeleteAborted = false;
    view_.progress.ShowResultPage();
    // The bar follows the restore from empty, whatever run came before, and shows only when
    // the progress display is on; the engine gives it its range once a folder is listed.
    run.ShowProgress = ReadRunSettings(view_.store).Progress;
    ShowProgressFromZero(view_, run.ShowProgress);

    for (const common::DestinationRow& row : destinations_) {
        // A row without a path names no backup: the separator alone would be the whole system.
        if (row.path.empty()) continue;
        const std::string backup = platform::WithTrailingSep(row.path);
        if (services_.restoreFolder) {
            services_.restoreFolder(engine_, backup, restoreFolder);
        } else {
            (void)engine::RestoreFolder(engine_, backup, restoreFolder);
        }
    }
    // As at the end of a backup run: the restored files are on the disk before the end line
    // says the restore is over.
    host.FlushDisplay();
    (void)platform::FlushFileSystem(restoreFolder);
    host.AddResultLine(RestoreEndLine(LogTimeText(LocalTime(services_.now)), run.CancelRequested,
                                      run.UpdatedFileCount));
    host.FlushDisplay();
    // As after a backup run, the bar rests empty for the next run.
    view_.progress.SetProgressValue(0);
    view_.progress.StillBars();
}

}  // namespace hx::mainwin::run
