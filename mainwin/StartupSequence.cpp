/*
 * Takes the main window through its start-up in the fixed order of `Run`: settings, start-up
 * pattern and title, clipboard history, data files, command line, update arming, hidden start or
 * security window, then a backup at start. Each step writes its outcome into the shared
 * `StartupState`, which later steps read, and acts on the window only through `window_`.
 * `ApplyCommandLine` is the only step that changes `settings_`, so the backup step sees the
 * command line's request.
 */
#include "mainwin/StartupSequence.h"

#include <QFile>
#include <QFileInfo>
#include "platform/ErrorText.h"
#include "platform/FileEntries.h"
#include "uishared/PathText.h"

namespace hx::mainwin {

namespace {

// The file name without its last four characters, and its folder with "/": a pattern path
// is assumed to end in a four-character extension.
std::pair<QString, QString> SplitPatternPath(const QString& path) {
    QFileInfo info(path);
    QString name = info.fileName();
    name.chop(4);
    int slash = path.lastIndexOf('/');
    // Example: "/home/u/Work.hxp" gives ("Work", "/home/u/"); a path without "/" gives an empty
    // folder.
    return {name, slash >= 0 ? path.left(slash + 1) : QString()};
}

}  // namespace

void StartupSequence::ApplySettings(StartupState& state) const {
    // RegH and RegM are joined as stored: "7" and "30" give "7:30".
    state.ClockRunTime = QString::fromStdString(settings_.RegH + ':' + settings_.RegM);
    state.ClockRunEnabled = settings_.AccTime;
    state.SecurityWindowWanted = settings_.security;
    state.RememberLastPattern = settings_.lastpattern;
    state.TrayResident = settings_.Nof;
}

void StartupSequence::ChooseStartupPattern(StartupState& state) const {
    // With neither setting there is no start-up pattern; name, folder and title stay as they were.
    if (!settings_.AutoPat && !settings_.Bootpatfile) return;
    auto [name, folder] = SplitPatternPath(QString::fromStdString(settings_.PatFile));
    if (settings_.AutoPat) {
        state.PatternName = name;
        state.PatternFolder = folder;
    }
    if (settings_.Bootpatfile) {
        // The chooser replaces the AutoPat pattern only when it returns a choice, and the pattern
        // counts as chosen only when a name results.
        if (auto chosen = window_.ChooseStartupPattern()) {
            state.PatternName = chosen->first;
            state.PatternFolder = chosen->second;
        }
        state.PatternChosen = !state.PatternName.isEmpty();
    } else {
        state.PatternChosen = true;
    }
    state.Title = "Hozonix2000 - バックアップパターン(" + state.PatternName + ")";
    window_.ShowTitle(state.Title);
}

void StartupSequence::OpenClipHistory(StartupState& state) const {
    state.ClipHistoryOpen = settings_.GetCliplog;
    if (!state.ClipHistoryOpen) return;
    // The history file is the configured name plus ".txt" in the program folder; on failure it is
    // reported and marked closed.
    if (!window_.OpenClipHistoryFile(programFolder_ +
                                     QString::fromStdString(settings_.GetEdtCliplog) + ".txt")) {
        window_.ReportClipHistoryFailure();
        state.ClipHistoryOpen = false;
    }
}

void StartupSequence::EnsureDataFiles() const {
    // A file that cannot be made is reported and the start goes on: stopping here would also
    // drop the command line and the runs at start.
    for (const char* name : {"hx2000.pat", "Default.hxp"}) {
        QString path = programFolder_ + name;
        Status made = platform::CreateFileIfMissing(uishared::PathBytes(path));
        if (!made.ok()) {
            window_.ReportStartupError(path + ": " +
                                       QString::fromStdString(platform::ErrorText(made.error())));
        }
    }
}

void StartupSequence::ApplyCommandLine(const CommandLine& line, StartupState& state) {
    if (line.backupAtStartSingle) {
        settings_.BootBackup = true;
        settings_.RBCnow = *line.backupAtStartSingle;
    }
    // Each flag is OR-ed in, so the command line can turn a request on but never off.
    state.QuitAfterStartRun = state.QuitAfterStartRun || line.quitAfterStartRun;
    state.ShutdownAfterRuns = state.ShutdownAfterRuns || line.shutdownAfterRuns;
    state.LogoffWithoutAsking = state.LogoffWithoutAsking || line.logoffWithoutAsking;
    if (line.paths.isEmpty()) return;
    // Without a start-up pattern the paths go to the configured one (by default
    // "Default.hxp"), never to a nameless ".hxp" in the current folder.
    QString target = state.PatternName.isEmpty() ? QString::fromStdString(settings_.PatFile)
                                                 : state.PatternPath();
    // Each path is put in long-path form before being added to the target pattern file; a failed
    // save is only marked, and the start goes on.
    QStringList sources;
    sources.reserve(line.paths.size());
    for (const QString& argument : line.paths)
        sources << LongPathForm(argument);
    if (!window_.AddSourcesToPatternFile(target, sources)) state.PatternSaveFailed = true;
}

bool StartupSequence::LoadAndCheck(const StartupState& state, bool& complete) const {
    window_.LoadPatternIntoWindow(state.PatternPath());
    ListsShape lists = window_.Lists();
    // `complete` reports whether the first rows have paths; the return value reports whether both
    // lists have rows, as `Lists()` gives them.
    complete = lists.firstRowsHavePaths();
    return lists.bothHaveRows();
}

void StartupSequence::ArmAutoUpdateAtStart(StartupState& state) const {
    if (!settings_.AutoBackup) return;
    if (settings_.AutoPat) {
        bool complete = false;
        if (!LoadAndCheck(state, complete)) return;
        if (complete) {
            state.AutoUpdateArmedAtStart = true;
            window_.ArmAutoUpdate();
        } else {
            // A loaded pattern whose first rows lack a path is not armed; its lists are emptied
            // instead.
            window_.EmptyListsWithoutFirstPath();
        }
    } else if (settings_.RBTproNow) {
        state.AutoUpdateArmedAtStart = true;
        window_.ArmAutoUpdate();
    }
}

void StartupSequence::HiddenStartAndSecurity(StartupState& state) const {
    if (settings_.Boot) {
        // Without a notification area a hidden window could never be reached again.
        if (settings_.Nof && window_.TrayAvailable()) {
            state.StartHidden = true;
            return;
        }
    } else if (state.ClockRunEnabled && settings_.AutoPat) {
        bool complete = false;
        if (LoadAndCheck(state, complete) && !complete) window_.EmptyListsWithoutFirstPath();
    }
    if (state.SecurityWindowWanted) window_.ExecuteSecurity();
}

void StartupSequence::BackupAtStart(StartupState& state) const {
    if (!settings_.BootBackup) return;
    if (settings_.AutoPat) {
        bool complete = false;
        if (!LoadAndCheck(state, complete)) return;
        if (!complete) {
            window_.EmptyListsWithoutFirstPath();
            return;
        }
        state.RanBackupAtStart = true;
        // A single run asked for on the command line sets RBCnow, giving RunBackup(false);
        // otherwise the run is continuous.
        window_.RunBackup(!settings_.RBCnow);
    } else if (settings_.RBCproNow) {
        state.RanBackupAtStart = true;
        window_.RunBackup(true);
    }
    // Set only when a backup ran and a quit was asked; the early returns above leave it as it was.
    state.EndProgram = state.RanBackupAtStart && state.QuitAfterStartRun;
}

void StartupSequence::Run(const CommandLine& line, StartupState& state) {
    ApplySettings(state);
    ChooseStartupPattern(state);
    OpenClipHistory(state);
    EnsureDataFiles();
    ApplyCommandLine(line, state);
    ArmAutoUpdateAtStart(state);
    HiddenStartAndSecurity(state);
    BackupAtStart(state);
}

}  // namespace hx::mainwin
