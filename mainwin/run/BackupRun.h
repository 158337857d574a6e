#pragma once

#include <QString>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/pattern/Pattern.h"
#include "common/settings/RunSettings.h"
#include "engine/Engine.h"
#include "engine/base/ItemRecords.h"
#include "mainwin/run/ItemArguments.h"
#include "mainwin/run/RunLogs.h"
#include "mainwin/run/RunView.h"
#include "platform/OutsideServices.h"
#include "platform/Volumes.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::run {

// The wave file after a run, played without waiting; false when no player could be started.
bool PlayWaveFile(const QString& path);

// The bars and the percentage as a run (or a restore) starts: both bars empty and "0.00%",
// or no percentage without the progress display, never what the last run left.
void ShowProgressFromZero(RunView& view, bool showProgress);

// What a run uses beyond the window; tests put fakes here.
struct RunServices {
    const platform::Volumes* volumes = &platform::SystemVolumes();
    platform::ShareLogin* shares = &platform::SystemShareLogin();
    platform::SessionActions* session = &platform::SystemSessionActions();
    BackupItemFn backupItem = EngineBackupItem();
    // Plays a wave file without waiting for it; false when no player could be started.
    std::function<bool(const QString&)> playSound = PlayWaveFile;
    std::function<std::tm()> now;  // local time; empty: the clock
};

// Read once at the start of a run.
using common::ReadRunSettings;
using common::RunSettings;

// The backup run of the window's shown pattern, or of every enabled pattern of the pattern
// list one after another: destination checks, log files, one engine call per checked source
// row, report lines, the last-run status saved with the pattern, the sound and the end actions.
// Runs on the window's thread, pumping events so the cancel command acts; a run asked for while
// one is in progress is ignored, so the engine is never re-entered.
class BackupRun {
public:
    explicit BackupRun(RunView view, RunServices services = {});
    ~BackupRun();

    // `shown`: the window's pattern at the start; a series starts with its destination.
    void Run(const common::Pattern& shown, bool continuous);
    bool busy() const { return busy_; }
    // Between the start of Run and its return, questions included.
    bool inProgress() const { return inProgress_; }
    engine::BaseRecords& records() { return records_; }
    // Set by the end actions when they closed the window.
    bool closeAfterRun() const { return closeAfterRun_; }
    // Of the last run: 0 completed without error lines, 1 completed with error lines, 2 it
    // did not run, ended early or was cancelled.
    int ExitStatus() const { return exitStatus_; }
    // Why the last series ran no pattern at all, for where no pane is seen; empty otherwise.
    const std::string& NotRunReason() const { return notRunReason_; }
    // The destination row's free space and file system in the stored unit.
    void ShowDestinationFreeSpace();

private:
    enum class Outcome { Finished, EndedEarly };
    Outcome RunSingle(const common::Pattern& pattern);
    Outcome RunSeries(const common::Pattern& shown);  // ContinuousRun.cpp
    // One listed pattern of a series; false when the series ends early.
    bool RunSeriesEntry(const std::string& path);
    void RestoreShownPattern(const PatternIdentity& identity);
    // Reads a pattern of the series into the window; a file that cannot be read gets an error
    // line, never a box that would hold the series up.
    bool LoadForSeries(const std::string& path);

    // Steps both modes share.
    // Fills the logon item from the row and logs into its share; false when the login failed.
    bool LogOnDestination(const common::DestinationRow& row);
    bool OpenLogs();
    void StartCopying();
    void WriteHeader(const std::string& name);
    void WriteEnd(const std::string& name, const std::string& dest);
    void LogoffDestination(const std::string& dest, bool disconnect);
    void SeriesErrorLine(const std::string& text);
    // The error line of a series entry that could not be read, kept for NotRunReason.
    void UnreadEntryLine(const std::string& text);
    void SendNoticeMail();

    bool CheckDestination(const std::string& dest);
    void CountFilesLogged();
    void CountSourceFiles();
    void RemoveMissingSources();
    void BackupRows(const common::PatternOptionValues& options, const std::string& dest);
    // One row's engine call. A limit of the system that stops it (no memory or thread to be
    // had) ends the row with an error line; the run goes on with the next row.
    void BackupItem(const engine::BackupItemArgs& args);
    // Tells the engine what the syncs of the pattern about to run must pass over: its source
    // rows and the program's own files (the logs opened last, the pattern file, the data and
    // settings folders).
    void ProtectRunPaths();
    void UpdateLastRunStatus();
    void FinalSteps();
    void FinishedSteps();
    void EndActions();

    void AddLine(const std::string& text);
    void MainLog(const std::string& text);
    void ErrorLog(const std::string& text);
    // An error of the run's own: `line` in the pane, `logged` in the error log, one error more.
    void ErrorLine(const std::string& line, const std::string& logged);
    std::tm Now() const;
    // Owned by the window, after every line so far; `placed` as its questions.
    uishared::BoxButton ShowBox(const uishared::BoxRequest& request, bool placed);

    RunView view_;
    RunServices services_;
    engine::Engine engine_;
    engine::BaseRecords& records_;  // the window's
    // A series: the destination of the pattern the window shows, the last one it loaded.
    std::string seriesDestination_;
    RunLogs logs_;
    LogSettings logSettings_;  // of the log files opened last
    RunSettings settings_;
    bool busy_ = false;
    bool inProgress_ = false;
    bool closeAfterRun_ = false;
    int errorLines_ = 0;       // error lines of the whole run, the engine's counts added
    bool ranNothing_ = false;  // a series backed up no pattern
    std::vector<std::string> unreadEntries_;  // of the last series
    std::string notRunReason_;
    int exitStatus_ = 2;
};

}  // namespace hx::mainwin::run
