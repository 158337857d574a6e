#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "common/pattern/Pattern.h"
#include "common/pattern/PatternChangeTracker.h"
#include "common/settings/SettingDef.h"
#include "engine/base/ItemRecords.h"
#include "mainwin/DroppedFiles.h"
#include "mainwin/LiveOptionControls.h"
#include "mainwin/MainWindowHost.h"
#include "mainwin/MainWindowServices.h"
#include "mainwin/PatternFileAccess.h"
#include "mainwin/PatternSaveOffer.h"
#include "mainwin/ShownPattern.h"
#include "mainwin/StartupSequence.h"
#include "mainwin/ViewHelpers.h"
#include "mainwin/WindowFlags.h"
#include "mainwin/pattern/UnreadableSecretsNotice.h"
#include "mainwin/run/RunGate.h"

class QFile;
class QLabel;
class QSystemTrayIcon;

namespace Ui {
class TFrmMain;
}

namespace hx::uishared {
class HelpService;
class TSHBrowseForFolderEx;
}  // namespace hx::uishared
namespace hx::mainwin {
namespace run {
class BackupRun;
class DecryptionTab;
class RestoreRun;
class ScheduleTimers;
}  // namespace run
namespace commands {
struct PatternEditing;
}  // namespace commands

class ActivationWatcher;
class MainWindowCommandView;
class MainWindowRunView;
class TFrmhide;
class WindowToolCommands;

// The main window. Its constructor applies the stored layout and view settings; StartUp then
// picks the start-up pattern and applies the command line and the runs at start. The window
// delegates its logic to small controllers; the engine reaches it through Host().
class TFrmMain : public QMainWindow, private StartupWindow, private DroppedSourceSink {
    Q_OBJECT
public:
    explicit TFrmMain(MainWindowServices services, QWidget* parent = nullptr);
    ~TFrmMain() override;

    const StartupState& StartUp(const CommandLine& line);
    const StartupState& State() const { return state_; }

    Ui::TFrmMain& ui() { return *ui_; }
    MainWindowHost& Host() { return *host_; }
    QLabel& StatusPanel(int index) { return *statusPanels_[index]; }
    LockedColumns Locked() const { return views_.Locked(); }
    ViewModes& Views() { return views_; }
    WindowFlags& Flags() { return flags_; }
    // A backup run, a restore or a decryption is at work, from its start to its end.
    bool RunBusy() const;
    // A backup run was started and has not returned yet (its checks and questions included).
    bool RunInProgress() const;
    // The one piece of long work at a time, and the cancel command that stops it.
    run::RunGate& Gate() { return runGate_; }
    // The interval schedule and the time-of-day run.
    run::ScheduleTimers& Schedule() { return *schedule_; }
    // The window as its runs, restores and decryptions see it.
    MainWindowRunView& RunViews() { return *runView_; }
    // The end actions of the last run closed the window; the run itself keeps this.
    bool CloseAfterRun() const;
    // Whether the time-of-day run is for the shown pattern (on) or the pattern list (off).
    bool ReadClockRunMode() const;
    // The run-now and automatic-update commands follow the lists: off while a list has no row
    // or a first row has no path; otherwise on, unless the armed interval schedule holds them.
    void UpdateRunActions();
    // Turns both run commands off when the lists leave nothing to run; otherwise leaves them.
    void KeepRunCommandsOffWithoutRows();

    // The path shortened to fit 400 pixels in the window's font.
    QString ShortenPath(const QString& path) const;
    void SaveWindowSettings();
    void CloseClipLogFile();
    // Sets the caption for the pattern file at `path` (`SetPatternTitle`).
    void SetPatternTitle(const QString& path);
    // Offers to save the shown pattern when it was changed (`ConfirmSaveModifiedPattern`).
    SaveOfferResult ConfirmSaveModifiedPattern(bool withoutAsking = false);
    // Writes the shown pattern to its file; the change marks stay. A pattern without a file
    // of its own is named in the save-as dialog first when `mayAsk`; otherwise, or when that
    // is cancelled, nothing is written and the pane says so. False when nothing was written.
    bool WriteShownPattern(bool mayAsk);
    // `PatternFolder` and `PatternName` from a pattern file's path.
    void SetPatternIdentity(const QString& folder, const QString& name);
    platform::SessionActions& Session() const;
    // The program ends: the event loop is left, or not entered when it is not running yet.
    void EndApplication();
    // SIGTERM or SIGHUP: a close that asks nothing; a busy run is cancelled first.
    void CloseForSessionEnd();
    // The program's exit status. After "-s"/"-sr": 0 the run completed without error lines,
    // 1 with error lines or paths of the command line not saved, 2 it did not run or ended
    // early (cancel included). Otherwise 0, or 2 when the close cancelled a run.
    int ExitStatus() const;
    // Why the last series ran no pattern at all; empty otherwise.
    std::string NotRunReason() const;
    void MinimizeToTray();
    void RestoreFromTray();
    void WarnBeep();
    // Shows the folder in the desktop's file manager: the desktop offers no search window to
    // open on a folder, so the user searches there.
    void ShellFind(const QString& folder);
    // The window's folder-browse dialog; its selection event keeps `BrowsedFolder`.
    uishared::TSHBrowseForFolderEx& SHBrowseForFolder();
    QString BrowsedFolder;  // the folder last selected in it
    // The shown pattern's lists changed: `ListsModified`, and the save command enabled.
    void MarkListsModified();
    // The same for the options and the exclusion list: `OptionsModified`.
    void MarkOptionsModified();
    // A click in the source or exclusion list: a changed check mark marks the pattern changed.
    void CheckMarksClicked(bool exclusionList);
    // A pattern file was chosen by a command (`PatternChosen`).
    void SetPatternChosen(bool chosen) { state_.PatternChosen = chosen; }
    commands::PatternEditing& PatternEditing() { return *patternEditing_; }
    // What the commands see of the window.
    MainWindowCommandView& CommandView() { return *commandView_; }
    // The clipboard history file while it is open, else null.
    QFile* ClipHistoryFile() const { return clipHistoryFile_.get(); }
    uishared::HelpService& Help();
    // Where the program files lie, with its trailing "/".
    QString ProgramFilesFolder() const;
    // The destination's free space and file system in its row, in the stored unit.
    void ShowDestinationFreeSpace();
    // Gives the rows of both lists the desktop's icons for their paths.
    void RefreshListIcons();
    // Appends a checked source row for the path with fresh settings (no log-in, no
    // encryption), unless the list has it already: that gives the duplicate message.
    void AddSourceItem(const QString& path) override;
    // The same for the item editor's add command, with the row's own login and encryption.
    void AddSourceItemWith(const common::SourceItemRow& row);
    // The records through which the item editor, the run and the engine hand over one item's
    // settings, the destination's login and the notice mail's lines.
    engine::BaseRecords& Records() { return records_; }
    // The fades of the window may change its opacity (settings BootAnim and BootAnim_ALPHA).
    bool TranslucentFades() const { return translucentFades_; }
    // The shown pattern, the window's model: the widgets show and edit it.
    void ShowPattern(const common::Pattern& pattern);
    common::Pattern CurrentPattern() const { return shown_->Model(); }
    ShownPattern& Shown() { return *shown_; }
    // The last run's status in the status line, and so in the pattern.
    void ShowStatusLine(const QString& text) { shown_->ShowStatusLine(text.toStdString()); }

    // The backup run: the installed run, else the services' hook when one is given, else the
    // window's own run.
    void RunBackup(bool continuous) override;
    void InstallBackupRun(std::unique_ptr<run::BackupRun> run);
    const MainWindowServices& Services() const { return services_; }
    QSystemTrayIcon* TrayIcon() const { return TrayIcon1; }
    // After the shown pattern was saved: nothing is pending any more, and later option
    // changes compare against the options as saved.
    void MarkPatternSaved();
    // After an option control changed: compares the shown options with the loaded ones.
    void OptionChangeCheck();
    const common::PatternChangeTracker& PatternChanges() const { return patternChanges_; }
    // Puts back the change marks of an earlier moment, with the save command.
    void RestorePatternChanges(const common::PatternChangeTracker& changes);
    // Reads the pattern file and shows it; nothing is pending after it. False when the file
    // could not be read (reported), the window then shows what it showed.
    bool LoadPatternIntoWindow(const QString& path) override;
    // The same for a run that reports a file it cannot read itself: no box holds it up.
    bool LoadPatternIntoWindowForRun(const QString& path);

    // Picks changed settings up and shows the pattern again: at the first showing and when the
    // focus comes back from another non-modal window of the program.
    void FormActivate();
    // At each showing: the program's path, the width the resize handling starts from, the tool
    // bar's look.
    void FormShow();
    // Colours and fonts of the result pane and the lists from the settings.
    void LoadLogWindowStyle();
    // After the options dialog stored new settings: the look, the time-of-day run and the
    // last-pattern setting are picked up at once.
    void ApplyChangedOptions();
    // Stores the free-space unit (1 bytes, 2 megabytes) and shows the destination's free space.
    void SetFreeDiskUnit(int unit);
    const QString& ProgramPath() const { return programPath_; }
    TFrmhide* SecurityWindow() const;  // the open security window, if any
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // StartupWindow
    std::optional<std::pair<QString, QString>> ChooseStartupPattern() override;
    ListsShape Lists() const override;
    void EmptyListsWithoutFirstPath() override;
    bool AddSourcesToPatternFile(const QString& patternPath, const QStringList& sources) override;
    void ArmAutoUpdate() override;
    void ExecuteSecurity() override;
    bool TrayAvailable() const override;
    void ShowTitle(const QString& title) override;
    void ReportStartupError(const QString& text) override;
    bool OpenClipHistoryFile(const QString& path) override;
    void ReportClipHistoryFailure() override;
    // DroppedSourceSink
    void ProcessPendingMessages() override;

    void BuildChrome();         // status panels, tool bar buttons, pop-up menus, tray icon
    void ConnectCommands();     // the commands this window carries out itself
    void ConnectRunCommands();  // cancel, the restore page and the decryption page
    void ApplyStoredLook();     // layout, bars, view mode and tab position
    void ToggleBar(QAction* action, const common::SettingDef& setting);
    void ConnectViewCommands();  // the view commands, in their own file
    void Action_securityExecute(bool checked);
    void PlaceSecurityWindow();
    void KeepSecurityWindowPlaced();  // after a resize
    // `emptyLists`: rules 1 and 2 empty the lists as well as disabling the commands.
    void ApplyRunCommandRule(bool autoBackup, bool emptyLists);
    // `LoadPatternIntoWindow` before the run commands follow the lists.
    bool ReadPatternIntoWindow(const QString& path, ReadFailureReport report);
    run::BackupRun& BackupRunner();

    MainWindowServices services_;
    std::unique_ptr<Ui::TFrmMain> ui_;
    std::unique_ptr<ShownPattern> shown_;
    ViewModes views_;
    LiveOptionControls liveOptions_;
    std::unique_ptr<MainWindowHost> host_;
    StartupState state_;
    WindowFlags flags_;
    std::array<QLabel*, 5> statusPanels_{};
    QSystemTrayIcon* TrayIcon1 = nullptr;
    std::unique_ptr<QFile> clipHistoryFile_;
    std::unique_ptr<MainWindowRunView> runView_;
    std::unique_ptr<run::BackupRun> backupRun_;
    run::RunGate runGate_;
    std::unique_ptr<run::RestoreRun> restoreRun_;
    std::unique_ptr<run::DecryptionTab> decryption_;
    std::unique_ptr<uishared::TSHBrowseForFolderEx> browse_;
    std::unique_ptr<uishared::HelpService> ownHelp_;
    std::unique_ptr<WindowToolCommands> toolCommands_;
    std::unique_ptr<MainWindowCommandView> commandView_;
    std::unique_ptr<commands::PatternEditing> patternEditing_;
    engine::BaseRecords records_;
    int shownWidth_ = 0;
    QString programPath_;
    ActivationWatcher* activation_ = nullptr;
    QPointer<TFrmhide> security_;
    bool translucentFades_ = false;
    bool runCommandCheckQueued_ = false;  // a look at the lists waits for the change to end
    QString patternDisplayName_;  // `PatternDisplayName`: set whenever a pattern file is read
    UnreadableSecretsNotice unreadableSecrets_;
    // Follows `patternChanges_` into the save command `Action_pat_koshin`.
    void SyncSaveCommand();

    common::PatternChangeTracker patternChanges_;
    std::unique_ptr<run::ScheduleTimers> schedule_;
};

}  // namespace hx::mainwin
