#include "mainwin/run/RestoreRun.h"

#include <QLabel>
#include <QTabWidget>

#include "common/pattern/Pattern.h"
#include "engine/restore/RestoreFolder.h"
#include "mainwin/PatternLists.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/run/BackupRun.h"
#include "mainwin/run/DestinationChecks.h"
#include "mainwin/run/LoginDestination.h"
#include "mainwin/run/RunBoxes.h"
#include "mainwin/run/RunGate.h"
#include "mainwin/run/RunReport.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin::run {

RestoreRun::RestoreRun(TFrmMain& window, RestoreServices services)
    : w_(window), services_(std::move(services)), engine_(window.Host(), *services_.files) {}

void RestoreRun::Spb_res_folderClick() {
    uishared::TSHBrowseForFolderEx& browse = w_.SHBrowseForFolder();
    browse.Caption = QStringLiteral("リストアするフォルダを選択してください。");
    if (browse.Execute()) w_.ui().Panel_res_dir->setText(w_.BrowsedFolder);
}

void RestoreRun::Button_restroe_runClick() {
    RunGate::Pass pass = w_.Gate().Enter(WorkKind::Restore);
    if (!pass) return;
    const QString folder = w_.ui().Panel_res_dir->text();
    if (folder.trimmed().isEmpty()) {
        w_.WarnBeep();
        ErrorBox(w_, QStringLiteral("リストア先のフォルダを指定してください。"));
        return;
    }
    const std::string restoreFolder = uishared::PathBytes(folder);
    if (!Checks(restoreFolder)) return;
    Restore(restoreFolder);
}

bool RestoreRun::Checks(const std::string& restoreFolder) {
    const std::vector<common::DestinationRow> rows = ReadDestinationRows(*w_.ui().ListView_sub);
    const platform::Volumes& volumes = *services_.volumes;
    bool network = false;
    if (!rows.empty()) {
        const common::DestinationRow& first = rows.front();
        network = IsNetworkDestination(first.path, volumes);
        const engine::TLogonItem logon{common::TrueFalseText(first.DestNetLogin),
                                       common::TrueFalseText(first.DestNetDisconnect),
                                       first.DestNetUser, first.DestNetPassword};
        const DestinationLogin login = LoginDestination(first.path, logon, *services_.shares);
        const std::string line = DestinationLoginLine(login, first.path, volumes);
        if (!line.empty()) w_.Host().AddResultLine(line);
        if (login.result == platform::kShareLoginFailed) {
            w_.Host().FlushDisplay();
            return false;
        }
    }
    return network || CheckRestoreDrive(restoreFolder);
}

bool RestoreRun::CheckRestoreDrive(const std::string& restoreFolder) {
    switch (CheckDestinationDrive(restoreFolder, *services_.volumes)) {
        case DriveCheck::MediumNotReady:
            w_.WarnBeep();
            return AskPositioned(w_, QStringLiteral("メディアの準備が出来てません！又は書き込み禁止"
                                                    "です！処理をつづけますか？"));
        case DriveCheck::OpticalRefused:
            w_.WarnBeep();
            ErrorBox(w_, QStringLiteral("リストア先にＣＤ－ＲＯＭは選択できません。"));
            return false;
        case DriveCheck::Ok:
        case DriveCheck::NoRoot:  // nothing to probe: the restore's own lines tell what fails
            return true;
    }
    return true;
}

void RestoreRun::Restore(const std::string& restoreFolder) {
    MainWindowHost& host = w_.Host();
    engine::RunState& run = host.Run();
    run.CancelRequested = false;
    run.ErrorCount = run.UpdatedFileCount = run.UpdateNoticeCounter = 0;
    run.ListDestinationOnce = true;
    if (run.LogLineCount > 150) run.LogLineCount = 0;
    host.AddResultLine(" ---- リストア開始 ---- " + LogTimeText(LocalTime(services_.now)));
    run.AskBeforeDelete = true;
    run.DeleteAborted = false;
    w_.ui().PControl1->setCurrentWidget(w_.ui().TSheet1);
    // The bar follows the restore from empty, whatever run came before, and shows only when
    // the progress display is on; the engine gives it its range once a folder is listed.
    run.ShowProgress = ReadRunSettings(w_.Services().store).Progress;
    host.FlushDisplay();
    w_.ui().ProgressBar1->setValue(0);

    for (const common::DestinationRow& row : ReadDestinationRows(*w_.ui().ListView_sub)) {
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
    host.AddResultLine(" ---- リストア終了 ---- " + LogTimeText(LocalTime(services_.now)));
    host.FlushDisplay();
    // As after a backup run, the bar rests empty for the next run.
    w_.ui().ProgressBar1->setValue(0);
}

}  // namespace hx::mainwin::run
