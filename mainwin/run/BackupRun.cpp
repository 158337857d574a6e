#include "mainwin/run/BackupRun.h"

#include <QCoreApplication>
#include <cerrno>
#include <iostream>
#include <new>
#include <system_error>

#include "common/settings/SettingsStore.h"
#include "engine/cipher/CipherKey.h"
#include "engine/listing/TreeListing.h"
#include "mainwin/MainWindowHost.h"
#include "mainwin/mail/RunNoticeMail.h"
#include "mainwin/run/DestinationChecks.h"
#include "mainwin/run/RunBoxes.h"
#include "mainwin/run/RunReport.h"
#include "mainwin/run/SettingsKeyMaterial.h"
#include "platform/ErrorText.h"
#include "platform/FileInfo.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/StandardError.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::run {

namespace {

// A row names what the system finds there, symlinks followed; "name/" is never a file.
bool IsFile(const std::string& path) {
    return !path.ends_with('/') && platform::IsExistingFile(path);
}

bool IsFolder(const std::string& path) {
    return platform::StatFolder(path).ok();
}

// The row's path and share login as a run hands them on.
engine::TFileItem RunFileItem(const common::SourceItemRow& row) {
    return {
        row.path, row.SrcNetLogin, row.SrcNetDisconnect, row.SrcNetUser, row.SrcNetPassword.plain(),
        0};
}

}  // namespace

BackupRun::BackupRun(RunView view, RunServices services)
    : view_(view), services_(std::move(services)), engine_(view.host), records_(view.records) {}

BackupRun::~BackupRun() = default;

void BackupRun::Run(const common::Pattern& shown, bool continuous) {
    if (inProgress_) return;
    inProgress_ = true;
    closeAfterRun_ = false;
    errorLines_ = 0;
    ranNothing_ = false;
    notRunReason_.clear();
    MainWindowHost& host = view_.host;
    host.mainLogSink = [this](const std::string& line) { logs_.WriteMain(line); };
    host.errorLogSink = [this](const std::string& line) { logs_.WriteError(line); };
    (void)platform::TakeStandardErrorFailure();  // only this run's lost lines are its own
    Outcome outcome = Outcome::EndedEarly;
    int stoppedBy = 0;
    try {
        outcome = continuous ? RunSeries(shown) : RunSingle(shown);
    } catch (const std::system_error& stopped) {
        stoppedBy = stopped.code().value();
    } catch (const std::bad_alloc&) {
        stoppedBy = ENOMEM;
    }
    if (stoppedBy != 0) {
        // Beyond the rows' own net: the run ends early, said where it can be.
        const std::string line = ItemStoppedLine("", stoppedBy);
        AddLine(line);
        ErrorLog(line);
        platform::WriteStandardError(line);
        FinalSteps();
    }
    logs_.Close();
    engine::RunState& run = host.Run();
    if (outcome != Outcome::Finished || run.CancelRequested || ranNothing_) {
        exitStatus_ = 2;
    } else {
        exitStatus_ = errorLines_ > 0 ? 1 : 0;
    }
    if (outcome == Outcome::Finished) {
        FinishedSteps();
        EndActions();
    }
    host.FlushDisplay();  // the end actions' own lines
    inProgress_ = false;
    view_.window.CloseIfAskedDuringRun();
}

BackupRun::Outcome BackupRun::RunSingle(const common::Pattern& pattern) {
    engine::RunState& run = view_.host.Run();
    settings_ = ReadRunSettings(view_.store);
    const common::PatternOptionValues& o = pattern.options;
    run.CancelRequested = false;

    if (pattern.destinations.empty()) {
        view_.dialogs.WarnBeep();
        ErrorBox(view_.dialogs, QStringLiteral("バックアップ先が設定されてません。"));
        return Outcome::EndedEarly;
    }
    const common::DestinationRow& destRow = pattern.destinations.front();
    const std::string dest = destRow.path;
    if (!LogOnDestination(destRow)) return Outcome::EndedEarly;
    const platform::Volumes& volumes = *services_.volumes;
    if (!IsNetworkDestination(dest, volumes) && !CheckDestination(dest)) return Outcome::EndedEarly;
    if (!OpenLogs()) return Outcome::EndedEarly;

    StartCopying();
    if (settings_.BeforeDelChk && !o.sync) RemoveMissingSources();
    if (VolumeLabelMismatch(o.checkVolumeLabel, dest, o.volumeLabel, volumes)) {
        view_.dialogs.WarnBeep();
        if (!AskPositioned(view_.dialogs,
                           QStringLiteral("バックアップ先とボリュームラベルが一致しません。\r"
                                          "処理を続行しますか？"))) {
            FinalSteps();
            return Outcome::EndedEarly;
        }
    }
    CountFilesLogged();

    const std::string name = uishared::PathBytes(view_.pattern.Identity().name);
    WriteHeader(name);
    BackupRows(o, dest);
    WriteEnd(name, dest);
    LogoffDestination(dest, destRow.DestNetDisconnect);
    UpdateLastRunStatus();
    logs_.Close();
    if (settings_.send_mail) SendNoticeMail();
    FinalSteps();
    return Outcome::Finished;
}

void BackupRun::SendNoticeMail() {
    ShowDestinationFreeSpace();  // fills the mail's free-space lines
    mail::SendRunNoticeMail(view_, records_.MailMsg, logs_.MainPath(logSettings_),
                            logs_.ErrorPath(logSettings_));
    records_.MailMsg.freeBytes = 0;
}

bool BackupRun::CheckDestination(const std::string& dest) {
    switch (CheckDestinationDrive(dest, *services_.volumes)) {
        case DriveCheck::Ok:
            return true;
        case DriveCheck::NoRoot:
            view_.dialogs.WarnBeep();
            ErrorBox(view_.dialogs, QStringLiteral("ルートディレクトリが存在しません。"));
            return false;
        case DriveCheck::MediumNotReady:
            view_.dialogs.WarnBeep();
            return AskPositioned(
                view_.dialogs,
                QStringLiteral(
                    "メディアの準備が出来てません！又は書き込み禁止です！処理をつづけますか？"));
        case DriveCheck::OpticalRefused:
            view_.dialogs.WarnBeep();
            ErrorBox(view_.dialogs,
                     QStringLiteral("バックアップ先にＣＤ－ＲＯＭは選択できません。"));
            return false;
    }
    return false;
}

void BackupRun::CountFilesLogged() {
    if (!view_.host.Run().ShowProgress) return;
    const std::string start = CountStartLine(LogTimeText(Now()));
    AddLine(start);
    CountSourceFiles();
    const std::string end = CountEndLine(LogTimeText(Now()));
    AddLine(end);
    MainLog(start);
    MainLog(end);
}

void BackupRun::CountSourceFiles() {
    engine::RunState& run = view_.host.Run();
    int total = 0;
    // The list stays open to the user during the run: each row counts as it stands when the
    // count reaches it, as the backup of the rows will take it.
    for (std::size_t i = 0;; ++i) {
        view_.host.ProcessPendingMessages();
        const std::optional<common::SourceItemRow> found = view_.pattern.SourceRow(i);
        if (!found) break;
        const common::SourceItemRow& row = *found;
        engine::ResetItemRecords(records_);
        records_.FileItem = RunFileItem(row);
        if (engine::LoginNetworkShare(records_.FileItem, row.path, *services_.shares) ==
            platform::kShareLoginFailed) {
            continue;
        }
        if (run.CancelRequested) return;
        if (IsFile(row.path)) {
            ++total;
        } else if (row.checked && IsFolder(row.path)) {
            total += engine::CountItemFiles(engine_, platform::WithTrailingSep(row.path));
        }
    }
    run.ProgressTotal = total;
    view_.host.FlushDisplay();  // a waiting position belongs to the old range
    view_.progress.SetProgressMaximum(total);
}

void BackupRun::RemoveMissingSources() {
    std::vector<common::SourceItemRow> rows = view_.pattern.Current().sources;
    const std::size_t before = rows.size();
    std::erase_if(rows, [this](const auto& row) {
        if (IsFile(row.path) || IsFolder(row.path)) return false;
        // A row taken out is never backed up again (an unmounted disk looks the same): the
        // user must learn of it, and an unattended run must not end as a clean one.
        const std::string line = MissingSourceRemovedLine(row.path);
        AddLine(line);
        MainLog(line);
        ErrorLog(line);
        ++errorLines_;
        return true;
    });
    if (rows.size() != before) view_.pattern.ShowSources(rows);
}

void BackupRun::BackupRows(const common::PatternOptionValues& options, const std::string& dest) {
    ProtectRunPaths();
    // Under sync a missing row stays in the pattern: taken out, its copies would be orphans of
    // the other rows in the next run (an unplugged disk would lose its backup).
    const bool skipMissing = settings_.BeforeDelChk && options.sync;
    SettingsKeyMaterial material(view_.store);
    // Each row as it stands when its turn comes (the engine lets the user's clicks in between
    // rows), so the pattern saved at the end tells what was backed up; a row gone meanwhile
    // ends the loop.
    for (std::size_t i = 0;; ++i) {
        const std::optional<common::SourceItemRow> found = view_.pattern.SourceRow(i);
        if (!found) break;
        const common::SourceItemRow& row = *found;
        if (!row.checked) continue;
        engine::ResetItemRecords(records_);
        records_.FileItem = RunFileItem(row);
        if (row.cryptOn && !row.primaryKey.readable()) {
            // Enciphering with an empty key would leave the copies open to anyone; the row
            // waits until its key is entered again.
            const std::string line = UnreadableKeyLine(row.path);
            ErrorLine(line, line);
            continue;
        }
        std::string cipherKey;
        if (row.cryptOn) {
            auto key = engine::DeriveCipherKey(row.primaryKey.plain(), material);
            if (!key.ok()) {
                // Without the stored material the key would be the primary key alone.
                const std::string line = CipherKeyMaterialLine(row.path);
                ErrorLine(line, line);
                continue;
            }
            cipherKey = *key;
        }
        const engine::BackupItemArgs args =
            ItemArguments(options, dest, row, static_cast<int>(i), cipherKey, settings_.Easylog);
        errno = 0;
        int login = engine::LoginNetworkShare(records_.FileItem, row.path, *services_.shares);
        int code = errno;
        const std::string drive = DrivePart(row.path, *services_.volumes);
        const auto backUp = [&] {
            if (skipMissing && !IsFile(row.path) && !IsFolder(row.path)) {
                const std::string line = MissingSourceKeptLine(row.path);
                ErrorLine(line, line);
                return;
            }
            BackupItem(args);
        };
        if (login == platform::kShareNothingToDo) {
            backUp();
        } else if (login == platform::kShareConnected) {
            AddLine("Network resource connection: " + drive);
            backUp();
            if (records_.FileItem.logOff) {
                services_.shares->Logoff(drive);
                AddLine("Network resource disconnect: " + drive);
            }
        } else if (login == platform::kShareLoginFailed) {
            AddLine("Network resource connection Error: " + drive + " " +
                    platform::ErrorText(code));
            ++errorLines_;
        }
    }
}

void BackupRun::BackupItem(const engine::BackupItemArgs& args) {
    int code = 0;
    try {
        services_.backupItem(engine_, args);
    } catch (const std::system_error& stopped) {
        code = stopped.code().value();
    } catch (const std::bad_alloc&) {
        code = ENOMEM;
    }
    if (code == 0) return;
    const std::string line = ItemStoppedLine(args.sourcePath, code);
    ErrorLine(line, line + " " + LogTimeText(Now()));
}

void BackupRun::UpdateLastRunStatus() {
    engine::RunState& run = view_.host.Run();
    if (run.CancelRequested) return;
    const std::tm now = Now();
    if (settings_.TrayHint && (!settings_.TrayHintError || run.ErrorCount > 0)) {
        view_.tray.ShowInformation(QStringLiteral("情報"),
                                   QString::fromStdString(BalloonText(now, run.ErrorCount)));
    }
    view_.progress.SetStatusPanel(0, QString::fromStdString(StatusLineText(now, run.ErrorCount)));
    if (!view_.pattern.SaveWithStatus()) {
        ++errorLines_;  // the backup is there, but its status is not: say so in the exit status
    }
}

void BackupRun::ShowDestinationFreeSpace() {
    view_.pattern.ShowDestinationFreeSpace(*services_.volumes);
}

void BackupRun::FinalSteps() {
    busy_ = false;
    view_.host.FlushDisplay();
    view_.progress.StillBars();
    ShowDestinationFreeSpace();
    view_.pattern.ResetDestinationCaption();
    if (settings_.Anim) view_.tray.SetIconIndex(0);
    logs_.Close();
}

void BackupRun::FinishedSteps() {
    if (settings_.Sound && services_.playSound)
        services_.playSound(QString::fromStdString(settings_.WavFile));
    engine::RunState& run = view_.host.Run();
    if (!run.ShowProgress) return;
    view_.host.FlushDisplay();
    QCoreApplication::processEvents();
    view_.progress.SetProgressValue(run.ProgressTotal);
    view_.progress.SetProgressValue(0);
    view_.progress.ClearFileProgress();
    view_.progress.SetStatusPanel(2, QStringLiteral("100.00%"));
}

void BackupRun::AddLine(const std::string& text) {
    view_.host.AddResultLine(text);
}

void BackupRun::MainLog(const std::string& text) {
    logs_.WriteMain(text);
}

void BackupRun::ErrorLog(const std::string& text) {
    logs_.WriteError(text);
}

void BackupRun::ErrorLine(const std::string& line, const std::string& logged) {
    AddLine(line);
    ErrorLog(logged);
    view_.host.Run().ErrorCount += 1;
}

std::tm BackupRun::Now() const {
    return LocalTime(services_.now);
}

uishared::BoxButton BackupRun::ShowBox(const uishared::BoxRequest& request, bool placed) {
    return view_.dialogs.ShowBox(request, placed);
}

}  // namespace hx::mainwin::run
