// The continuous mode of the backup run: every enabled pattern of the pattern list, one after
// another, each with its own options, destination, logs, lines and status save; afterwards the
// window shows again what it showed before.
#include "common/pattern/PatternDate.h"
#include "common/pattern/PatternListFile.h"
#include "mainwin/MainWindowHost.h"
#include "mainwin/PatternFileAccess.h"
#include "mainwin/PatternSaveOffer.h"
#include "mainwin/run/BackupRun.h"
#include "mainwin/run/DestinationChecks.h"
#include "mainwin/run/RunBoxes.h"
#include "mainwin/run/RunReport.h"
#include "platform/Attributes.h"
#include "platform/Paths.h"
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

BackupRun::Outcome BackupRun::RunSeries(const common::Pattern& shown) {
    engine::RunState& run = view_.host.Run();
    settings_ = ReadRunSettings(view_.store);
    run.CancelRequested = false;
    ranNothing_ = true;
    unreadEntries_.clear();
    // The shown pattern's destination first: a series has no drive checks and no message for
    // an empty destination list.
    seriesDestination_ = shown.destinations.empty() ? "" : shown.destinations.front().path;
    if (!shown.destinations.empty() && !LogOnDestination(shown.destinations.front())) {
        return Outcome::EndedEarly;
    }
    if (!OpenLogs()) return Outcome::EndedEarly;
    StartCopying();

    // Offered first: a pattern named by the offer's save-as dialog is the one shown again.
    view_.pattern.OfferSaveIfModified();
    const PatternIdentity identity = view_.pattern.Identity();

    const std::string listPath = uishared::PathBytes(view_.programFolder) + "hx2000.pat";
    common::PatternResult<common::PatternList> list = common::ReadPatternList(listPath);
    if (!list) {
        notRunReason_ = OneLine(list.error().message);
        SeriesErrorLine(notRunReason_);
        FinalSteps();
        return Outcome::EndedEarly;
    }
    logs_.Close();  // each pattern opens its own

    const std::vector<std::string> series = common::EnabledPatternPaths(*list, kSeriesLimit);
    if (series.empty()) {
        const std::string line =
            "連続実行するバックアップパターンがありません。"
            "共通オプション-連続パターンモード設定を確認してください。";
        AddLine(line);
        notRunReason_ = platform::DisplayPath(listPath) + ": " + line;
    }
    for (const std::string& path : series) {
        if (!RunSeriesEntry(path)) {
            FinalSteps();
            return Outcome::EndedEarly;
        }
    }
    if (!series.empty() && ranNothing_) {
        // Where no pane is seen, the lines above would otherwise be in no place but the
        // error log, which may be off.
        std::string reason =
            platform::DisplayPath(listPath) + ": 読み込めたバックアップパターンがありません。";
        for (const std::string& line : unreadEntries_)
            reason += " " + line;
        notRunReason_ = reason;
    }

    const std::string& dest = seriesDestination_;
    if (!dest.empty() && !platform::IsRoot(dest)) (void)platform::GiveArchiveOnly(dest);
    RestoreShownPattern(identity);
    FinalSteps();
    return Outcome::Finished;
}

bool BackupRun::RunSeriesEntry(const std::string& path) {
    engine::RunState& run = view_.host.Run();
    if (!OpenLogs()) return false;
    const QString patternPath = uishared::PathText(path);
    if (!IsPatternFilePath(path)) {
        UnreadEntryLine(platform::DisplayPath(path) +
                        " は読み込めませんでした。 バックアップパターンファイル（.hxp）の絶対パス"
                        "ではありません。");
        logs_.Close();
        return true;
    }
    // An entry that cannot be read is skipped: running it would back up the rows still shown
    // and save them over this entry's file.
    if (!LoadForSeries(path)) {
        logs_.Close();
        return true;
    }
    view_.pattern.TakeIdentityOf(patternPath);
    const std::size_t slash = path.rfind('/');
    const std::string entryLine =
        "連続実行モード->>バックアップパターン(" + path.substr(slash + 1) + ")";
    AddLine(entryLine);
    MainLog(entryLine);

    const common::Pattern pattern = view_.pattern.Current();
    const std::string dest =
        pattern.destinations.empty() ? std::string() : pattern.destinations.front().path;
    seriesDestination_ = dest;
    if (pattern.destinations.empty()) {
        view_.dialogs.WarnBeep();
        ErrorBox(view_.dialogs, QStringLiteral("バックアップ先が設定されてません。"));
        return false;
    }
    if (!LogOnDestination(pattern.destinations.front())) {
        logs_.Close();
        return false;
    }
    const common::PatternOptionValues& o = pattern.options;
    if (settings_.BeforeDelChk && !o.sync) RemoveMissingSources();
    if (VolumeLabelMismatch(o.checkVolumeLabel, dest, o.volumeLabel, *services_.volumes) &&
        !AskPositioned(view_.dialogs,
                       QStringLiteral("バックアップ先とボリュームラベルが一致しません。\r"
                                      "処理を続行しますか？"))) {
        return false;
    }
    run.ProgressTotal = 0;
    ShowProgressFromZero(view_, run.ShowProgress);
    CountFilesLogged();
    run.UpdatedFileCount = run.UpdateNoticeCounter = run.ErrorCount = 0;
    run.ListDestinationOnce = true;

    WriteHeader(PatternNameOf(path));
    ranNothing_ = false;
    BackupRows(o, dest);
    view_.host.FlushDisplay();
    view_.progress.SetProgressValue(run.ProgressTotal);
    view_.progress.SetStatusPanel(2, QStringLiteral("100.00%"));
    WriteEnd(uishared::PathBytes(view_.pattern.Identity().name), dest);
    UpdateLastRunStatus();
    LogoffDestination(dest, pattern.destinations.front().DestNetDisconnect);
    logs_.Close();
    if (settings_.send_mail) {
        SendNoticeMail();
        records_.MailMsg.difference.clear();  // each pattern reports its own change
    }
    return true;
}

void BackupRun::RestoreShownPattern(const PatternIdentity& identity) {
    // The next save must go to the shown pattern, not to the last entry of the series.
    view_.pattern.RestoreIdentity(identity);
    if (identity.caption.trimmed() == QString::fromUtf8(kBareTitle)) {
        view_.pattern.ShowBarePattern();
        return;
    }
    // The end actions (a shut-down, say) must not wait at a box either.
    (void)LoadForSeries(uishared::PathBytes(identity.folder + identity.name) + ".hxp");
}

bool BackupRun::LoadForSeries(const std::string& path) {
    if (view_.pattern.LoadForSeries(uishared::PathText(path))) return true;
    PatternFileAccess* patterns = view_.patterns;
    const std::string why = patterns ? patterns->LastReadError() : std::string();
    UnreadEntryLine(why.empty() ? platform::DisplayPath(path) + " は読み込めませんでした。"
                                : OneLine(why));
    return false;
}

void BackupRun::UnreadEntryLine(const std::string& text) {
    SeriesErrorLine(text);
    unreadEntries_.push_back(text);
}

void BackupRun::SeriesErrorLine(const std::string& text) {
    AddLine(text);
    ErrorLog(text);
    ++errorLines_;
}

}  // namespace hx::mainwin::run
