// The continuous mode of the backup run: every enabled pattern of the pattern list, one after
// another, each with its own options, destination, logs, lines and status save; afterwards the
// window shows again what it showed before.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

#include "common/pattern/PatternDate.h"
#include "common/pattern/PatternListFile.h"
#include "common/settings/BehaviourSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/OptionControls.h"
#include "mainwin/PatternFileAccess.h"
#include "mainwin/PatternSaveOffer.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/run/BackupRun.h"
#include "mainwin/run/DestinationChecks.h"
#include "mainwin/run/RunBoxes.h"
#include "mainwin/run/RunReport.h"
#include "platform/Attributes.h"
#include "platform/Paths.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"

namespace hx::mainwin::run {

namespace {

constexpr std::size_t kSeriesLimit = 150;

// A report of several lines as one result line.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

// Only an absolute path to a ".hxp" file is run: a relative one would depend on the folder the
// program happens to start in, and the status save would write pattern lines over any other
// kind of file.
bool IsPatternFilePath(const std::string& path) {
    if (path.empty() || path.front() != '/' || path.size() < 5) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".hxp";
}

}  // namespace

BackupRun::Outcome BackupRun::RunSeries() {
    const MainWindowServices& services = w_.Services();
    engine::RunState& run = w_.Host().Run();
    settings_ = ReadRunSettings(services.store);
    run.CancelRequested = false;
    ranNothing_ = true;
    // The shown pattern's destination first: a series has no drive checks and no message for
    // an empty destination list.
    const common::Pattern shown = w_.CurrentPattern();
    if (!shown.destinations.empty() && !LogOnDestination(shown.destinations.front())) {
        return Outcome::EndedEarly;
    }
    if (!OpenLogs()) return Outcome::EndedEarly;
    StartCopying();

    // Offered first: a pattern named by the offer's save-as dialog is the one shown again.
    (void)w_.ConfirmSaveModifiedPattern();
    const QString caption = w_.windowTitle();
    const QString folder = w_.State().PatternFolder;
    const QString name = w_.State().PatternName;

    const std::string listPath = uishared::PathBytes(services.programFolder) + "hx2000.pat";
    common::PatternResult<common::PatternList> list = common::ReadPatternList(listPath);
    if (!list) {
        SeriesErrorLine(OneLine(list.error().message));
        FinalSteps();
        return Outcome::EndedEarly;
    }
    logs_.Close();  // each pattern opens its own

    for (const std::string& path : common::EnabledPatternPaths(*list, kSeriesLimit)) {
        if (!RunSeriesEntry(path)) {
            FinalSteps();
            return Outcome::EndedEarly;
        }
    }

    if (w_.ui().ListView_sub->topLevelItemCount() > 0) {
        const std::string dest =
            uishared::PathBytes(w_.ui().ListView_sub->topLevelItem(0)->text(0));
        if (!dest.empty() && !platform::IsRoot(dest)) (void)platform::GiveArchiveOnly(dest);
    }
    RestoreShownPattern(caption, folder, name);
    FinalSteps();
    return Outcome::Finished;
}

bool BackupRun::RunSeriesEntry(const std::string& path) {
    engine::RunState& run = w_.Host().Run();
    if (!OpenLogs()) return false;
    const QString patternPath = uishared::PathText(path);
    if (!IsPatternFilePath(path)) {
        SeriesErrorLine(platform::DisplayPath(path) +
                        " は読み込めませんでした。 バックアップパターンファイル（.hxp）の絶対パス"
                        "ではありません。");
        logs_.Close();
        return true;
    }
    // An entry that cannot be read is skipped: running it would back up the rows still shown
    // and save them over this entry's file.
    if (!w_.LoadPatternIntoWindow(patternPath)) {
        PatternFileAccess* patterns = w_.Services().patterns;
        std::string why = patterns ? patterns->LastReadError() : std::string();
        SeriesErrorLine(why.empty() ? platform::DisplayPath(path) + " は読み込めませんでした。"
                                    : OneLine(why));
        logs_.Close();
        return true;
    }
    w_.SetPatternTitle(patternPath);
    const std::size_t slash = path.rfind('/');
    w_.SetPatternIdentity(uishared::PathText(path.substr(0, slash + 1)),
                          PatternDisplayName(patternPath));
    const std::string entryLine =
        "連続実行モード->>バックアップパターン(" + path.substr(slash + 1) + ")";
    AddLine(entryLine);
    MainLog(entryLine);

    const common::Pattern pattern = w_.CurrentPattern();
    const std::string dest =
        pattern.destinations.empty() ? std::string() : pattern.destinations.front().path;
    if (pattern.destinations.empty()) {
        w_.WarnBeep();
        ErrorBox(w_, QStringLiteral("バックアップ先が設定されてません。"));
        return false;
    }
    if (!LogOnDestination(pattern.destinations.front())) {
        logs_.Close();
        return false;
    }
    if (settings_.BeforeDelChk) RemoveMissingSources();
    const common::PatternOptionValues& o = pattern.options;
    if (VolumeLabelMismatch(o.checkVolumeLabel, dest, o.volumeLabel, *services_.volumes) &&
        !AskPositioned(w_, QStringLiteral("バックアップ先とボリュームラベルが一致しません。\r"
                                          "処理を続行しますか？"))) {
        return false;
    }
    run.ProgressTotal = 0;
    w_.Host().FlushDisplay();
    w_.ui().ProgressBar1->setValue(0);
    CountFilesLogged();
    run.UpdatedFileCount = run.UpdateNoticeCounter = run.ErrorCount = 0;
    run.ListDestinationOnce = true;

    WriteHeader(PatternNameOf(path));
    ranNothing_ = false;
    BackupRows(o, dest);
    w_.Host().FlushDisplay();
    w_.ui().ProgressBar1->setValue(run.ProgressTotal);
    w_.StatusPanel(2).setText(QStringLiteral("100.00%"));
    WriteEnd(uishared::PathBytes(w_.State().PatternName), dest);
    UpdateLastRunStatus();
    LogoffDestination(dest, pattern.destinations.front().DestNetDisconnect);
    logs_.Close();
    if (settings_.send_mail) {
        SendNoticeMail();
        records_.MailMsg.difference.clear();  // each pattern reports its own change
    }
    return true;
}

void BackupRun::RestoreShownPattern(const QString& caption, const QString& folder,
                                    const QString& name) {
    w_.setWindowTitle(caption);
    // The next save must go to the shown pattern, not to the last entry of the series.
    w_.SetPatternIdentity(folder, name);
    if (caption.trimmed() == QString::fromUtf8(kBareTitle)) {
        Ui::TFrmMain& ui = w_.ui();
        ui.ListView_main->clear();
        ui.ListView_sub->clear();
        if (!w_.Services().store.ReadBool(common::behaviour::kNewPatOpt, false)) {
            ShowOptionValues(ui, common::ResetPatternOptions(common::LocalNow()));
        }
        w_.MarkPatternSaved();
        return;
    }
    w_.LoadPatternIntoWindow(folder + name + QStringLiteral(".hxp"));
}

void BackupRun::SeriesErrorLine(const std::string& text) {
    AddLine(text);
    ErrorLog(text);
    ++errorLines_;
}

}  // namespace hx::mainwin::run
