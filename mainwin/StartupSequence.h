#pragma once

#include <QString>
#include <optional>

#include "common/settings/StartupSettings.h"
#include "mainwin/CommandLine.h"
#include "platform/Result.h"

namespace hx::mainwin {

using common::startup::StartupSettings;
// `programFolder` as the window keeps it, with its "/".
inline StartupSettings ReadStartupSettings(const common::SettingsStore& store,
                                           const QString& programFolder) {
    return common::startup::ReadStartupSettings(store, programFolder.toStdString());
}

// What the start-up fills in about the shown pattern and the program's run.
struct StartupState {
    QString PatternName;    // without ".hxp"
    QString PatternFolder;  // with its trailing "/"
    bool PatternChosen = false;
    QString Title = QStringLiteral("Hozonix2000");
    bool QuitAfterStartRun = false, LogoffWithoutAsking = false, ShutdownAfterRuns = false;
    bool AutoUpdateArmedAtStart = false;
    bool TrayResident = false;
    QString ClockRunTime;
    bool ClockRunEnabled = false, SecurityWindowWanted = false, RememberLastPattern = false;
    bool ClipHistoryOpen = false;  // clipboard logging on and its file open
    bool StartHidden = false;      // stay in the notification area
    bool RanBackupAtStart = false;
    bool EndProgram = false;         // the run at start was asked for on the command line
    bool PatternSaveFailed = false;  // the paths of the command line were not all saved

    QString PatternPath() const { return PatternFolder + PatternName + ".hxp"; }
    // The shown pattern has a file of its own: a name in an absolute folder. Without one,
    // `PatternPath` would lie in the process's current folder.
    bool HasPatternFile() const {
        return !PatternName.isEmpty() && PatternFolder.startsWith(QLatin1Char('/'));
    }
};

// The rows of the two lists as the start-up sees them.
struct ListsShape {
    int sourceRows = 0, destinationRows = 0;
    bool firstSourceHasPath = false, firstDestinationHasPath = false;
    bool bothHaveRows() const { return sourceRows > 0 && destinationRows > 0; }
    bool firstRowsHavePaths() const { return firstSourceHasPath && firstDestinationHasPath; }
};

// What the start-up asks of the main window.
class StartupWindow {
public:
    virtual ~StartupWindow() = default;
    // The start-up pattern chooser, shown modally; (name, folder) on OK.
    virtual std::optional<std::pair<QString, QString>> ChooseStartupPattern() = 0;
    // Reads the pattern file into the lists and options; false when it could not be read
    // (the lists then stay as they were).
    virtual bool LoadPatternIntoWindow(const QString& path) = 0;
    virtual ListsShape Lists() const = 0;
    // Empties each list whose first row has no path.
    virtual void EmptyListsWithoutFirstPath() = 0;
    // Reads the pattern file, adds the sources in order (each duplicate gives its message) and
    // writes it. False when the file could not be read or written or a source could not be
    // saved in it (each reported).
    virtual bool AddSourcesToPatternFile(const QString& patternPath,
                                         const QStringList& sources) = 0;
    virtual void ArmAutoUpdate() = 0;    // Action_jidou_koushin
    virtual void ExecuteSecurity() = 0;  // Action_security
    virtual void RunBackup(bool continuous) = 0;
    virtual bool TrayAvailable() const = 0;
    // The caption, as soon as the start-up pattern is known (a run at start may read it).
    virtual void ShowTitle(const QString&) {}
    // A start-up step that failed; the start goes on.
    virtual void ReportStartupError(const QString& text) = 0;
    // Opens the clipboard history file for appending (created when missing).
    virtual bool OpenClipHistoryFile(const QString& path) = 0;
    // The box for a clipboard history file that cannot be made.
    virtual void ReportClipHistoryFailure() = 0;
};

// The start-up of the main window from the choice of the start-up pattern on: the pattern
// identity, the clipboard history file, the two files that must exist in the data folder,
// the command line, the automatic update at start, the hidden start with the security window,
// and the backup at start. The lists are read from the pattern only where a step needs them.
class StartupSequence {
public:
    StartupSequence(StartupWindow& window, const StartupSettings& settings, QString programFolder)
        : window_(window), settings_(settings), programFolder_(std::move(programFolder)) {}

    void ApplySettings(StartupState& state) const;  // the fields the settings give
    void ChooseStartupPattern(StartupState& state) const;
    void OpenClipHistory(StartupState& state) const;
    void EnsureDataFiles() const;
    void ApplyCommandLine(const CommandLine& line, StartupState& state);
    void ArmAutoUpdateAtStart(StartupState& state) const;
    void HiddenStartAndSecurity(StartupState& state) const;
    void BackupAtStart(StartupState& state) const;

    // All of the above in order.
    void Run(const CommandLine& line, StartupState& state);

private:
    bool LoadAndCheck(const StartupState& state, bool& complete) const;

    StartupWindow& window_;
    StartupSettings settings_;  // the command line may change BootBackup and RBCnow
    QString programFolder_;
};

}  // namespace hx::mainwin
