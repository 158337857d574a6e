// The steps of a backup run that the single run and each pattern of a series share.
#include <QApplication>

#include "common/settings/SettingsStore.h"
#include "mainwin/MainWindowHost.h"
#include "mainwin/run/BackupRun.h"
#include "mainwin/run/DestinationChecks.h"
#include "mainwin/run/LoginDestination.h"
#include "mainwin/run/RunReport.h"
#include "platform/FileSystem.h"
#include "platform/StandardError.h"
#include "uishared/PathText.h"

namespace hx::mainwin::run {

void ShowProgressFromZero(RunView& view, bool showProgress) {
    view.host.FlushDisplay();  // a position or percentage still waiting is the last run's
    view.progress.SetProgressValue(0);
    view.progress.ClearFileProgress();
    view.progress.SetStatusPanel(2, showProgress ? QStringLiteral("0.00%") : QString());
}

bool BackupRun::LogOnDestination(const common::DestinationRow& row) {
    records_.LogonItem = {common::TrueFalseText(row.DestNetLogin),
                          common::TrueFalseText(row.DestNetDisconnect), row.DestNetUser,
                          row.DestNetPassword.plain()};
    const DestinationLogin login =
        LoginDestination(row.path, records_.LogonItem, *services_.shares);
    if (std::string line = DestinationLoginLine(login, row.path, *services_.volumes); !line.empty())
        AddLine(line);
    if (login.result != platform::kShareLoginFailed) return true;
    ++errorLines_;
    return false;
}

bool BackupRun::OpenLogs() {
    logSettings_ = ReadLogSettings(view_.store, uishared::PathBytes(view_.programFolder));
    LogOpeningUi logUi;
    logUi.addPaneLine = [this](const std::string& line) { AddLine(line); };
    logUi.askDeleteOversized = [this](const std::string& text) {
        QApplication::beep();
        uishared::BoxRequest request;
        request.text = QString::fromStdString(text);
        request.icon = uishared::BoxIcon::Information;
        request.buttons = {uishared::BoxButton::Yes, uishared::BoxButton::No};
        request.defaultButton = uishared::BoxButton::Yes;
        return ShowBox(request, false) == uishared::BoxButton::Yes;
    };
    logUi.reportFailure = [this](const std::string& text) {
        view_.dialogs.WarnBeep();
        uishared::BoxRequest request;
        request.text = QString::fromStdString(text);
        request.icon = uishared::BoxIcon::Warning;
        request.buttons = {uishared::BoxButton::Yes};
        request.defaultButton = uishared::BoxButton::Yes;
        ShowBox(request, true);
    };
    // A lost log line makes the run one with errors, told where an unattended run is seen.
    logUi.reportWriteFailure = [this](const std::string& text) {
        AddLine(text);
        platform::WriteStandardError(text);
        view_.host.Run().ErrorCount += 1;
        ++errorLines_;
    };
    return logs_.Open(logSettings_, logUi) >= 0;
}

void BackupRun::ProtectRunPaths() {
    engine::ProtectedPaths paths;
    for (const common::SourceItemRow& row : view_.pattern.Current().sources)
        paths.sources.push_back(row.path);
    paths.ownFiles = {logs_.MainPath(logSettings_), logs_.ErrorPath(logSettings_),
                      uishared::PathBytes(view_.programFolder), view_.store.folder()};
    const PatternIdentity identity = view_.pattern.Identity();
    if (!identity.name.isEmpty() && identity.folder.startsWith(QLatin1Char('/'))) {
        paths.ownFiles.push_back(
            uishared::PathBytes(identity.folder + identity.name + QStringLiteral(".hxp")));
    }
    engine_.setProtectedPaths(std::move(paths));
}

void BackupRun::StartCopying() {
    engine::RunState& run = view_.host.Run();
    view_.host.FlushDisplay();
    view_.progress.FocusResultPaneIfShown();
    run.LogEnabled = logs_.enabled();
    run.ShowProgress = settings_.Progress;
    run.ErrorCount = run.UpdatedFileCount = run.UpdateNoticeCounter = 0;
    run.ListDestinationOnce = true;
    if (run.LogLineCount > 150) run.LogLineCount = 0;
    busy_ = true;
    ShowProgressFromZero(view_, run.ShowProgress);
    if (settings_.Anim) view_.tray.SetIconIndex(1);
}

void BackupRun::WriteHeader(const std::string& name) {
    engine::RunState& run = view_.host.Run();
    // One reading of the clock: the header and the mail name the same moment.
    const std::string startTime = LogTimeText(Now());
    const std::string header = HeaderLine(name, startTime);
    MainLog(header);
    ErrorLog(header);
    view_.host.AddResultLine(header);
    records_.MailMsg.start = "バックアップ開始日時：" + startTime;
    records_.MailMsg.pattern = "バックアップパターン名：" + name;
    run.AskBeforeDelete = true;
    run.DeleteAborted = false;
}

void BackupRun::WriteEnd(const std::string& name, const std::string& dest) {
    engine::RunState& run = view_.host.Run();
    view_.host.FlushDisplay();  // the engine is done: the controls show its last state
    // Standard error is where an unattended run is seen: lines lost there (a reader that has
    // gone) are said where they can still be read.
    if (const int lost = platform::TakeStandardErrorFailure()) {
        const std::string line = StandardErrorLostLine(lost);
        ErrorLine(line, line + " " + LogTimeText(Now()));
    }
    // Copies are renamed into place without a sync each; they reach the disk before the run
    // reports its end, so a power cut after the end line cannot take the backup with it.
    (void)platform::FlushFileSystem(dest);

    const std::string updated = UpdatedFilesLine(run.UpdatedFileCount);
    AddLine(updated);
    MainLog(updated);
    const std::string endTime = LogTimeText(Now());
    const std::string end = EndLine(name, endTime, run.ErrorCount, run.CancelRequested);
    AddLine(end);
    MainLog(end);
    ErrorLog(end);
    errorLines_ += run.ErrorCount;
    records_.MailMsg.end = "バックアップ終了日時：" + endTime;
    records_.MailMsg.failed = "エラーファイル数：" + std::to_string(run.ErrorCount);
    records_.MailMsg.updated = "更新ファイル数：" + std::to_string(run.UpdatedFileCount);
}

void BackupRun::LogoffDestination(const std::string& dest, bool disconnect) {
    const platform::Volumes& volumes = *services_.volumes;
    if (disconnect && IsNetworkDestination(dest, volumes) && records_.LogonItem.logIn == "True") {
        services_.shares->Logoff(DrivePart(dest, volumes));
        AddLine("Network resource disconnect: " + DrivePart(dest, volumes));
    }
}

}  // namespace hx::mainwin::run
