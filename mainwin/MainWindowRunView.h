/*
 * Declares the adapter through which runs, restores, decryptions and schedule timers reach the
 * main window. One object implements all seven run interfaces, holding only a reference to the
 * window and the tray images it makes on first use. View hands the same object out as every
 * interface of a run view, so each call lands on the window's controls, flags and services.
 */
#pragma once

#include <optional>

#include "mainwin/run/RunView.h"
#include "mainwin/run/ScheduleWindow.h"
#include "mainwin/run/TrayIconImages.h"

namespace hx::mainwin {

class TFrmMain;

// The main window as its runs, restores, decryptions and schedule timers see it: the one
// place where they reach its controls.
class MainWindowRunView final : public run::RunDialogs,
                                public run::RunProgress,
                                public run::RunTray,
                                public run::WindowPattern,
                                public run::RunWindow,
                                public run::RunPages,
                                public run::ScheduleWindow {
public:
    // Gives the decryption page's fields their look.
    explicit MainWindowRunView(TFrmMain& window);

    // The returned view refers to the window's members and to this object, so it is only usable
    // while both live.
    run::RunView View();
    // The tray icon's images, made with the icon it has at the first use.
    const run::TrayIconImages& TrayImages();

    // RunDialogs and ScheduleWindow
    void WarnBeep() override;
    // RunDialogs
    uishared::BoxButton ShowBox(uishared::BoxRequest request, bool placed) override;
    QStringList ChooseOpenFiles(uishared::FileRequest request) override;
    // RunProgress
    void ShowResultPage() override;
    void FocusResultPaneIfShown() override;
    // This and SetProgressValue write the overall bar directly, not through the host's recorded
    // display.
    void SetProgressMaximum(int maximum) override;
    void SetProgressValue(int value) override;
    void ClearFileProgress() override;
    void StillBars() override;
    // Index 0 goes to the window's status line for the shown pattern; any other index goes to that
    // status panel.
    void SetStatusPanel(int index, const QString& text) override;
    // RunTray
    void SetIconIndex(int index) override;
    // Shows nothing when the window has no tray icon or the icon is hidden.
    void ShowInformation(const QString& title, const QString& text) override;
    // WindowPattern
    common::Pattern Current() const override;
    // Returns none for an index past the shown model's sources.
    std::optional<common::SourceItemRow> SourceRow(std::size_t index) const override;
    void ShowSources(const std::vector<common::SourceItemRow>& rows) override;
    void ShowDestinationFreeSpace(const platform::Volumes& volumes) override;
    void ResetDestinationCaption() override;
    // Returns false without marking the pattern saved when the write fails.
    bool SaveWithStatus() override;
    bool LoadForSeries(const QString& patternPath) override;
    void TakeIdentityOf(const QString& patternPath) override;
    void OfferSaveIfModified() override;
    run::PatternIdentity Identity() const override;
    void RestoreIdentity(const run::PatternIdentity& identity) override;
    void ShowBarePattern() override;
    // RunWindow
    run::EndRequests Requests() const override;
    void CloseClipLogFile() override;
    void SaveWindowSettings() override;
    // Closes with CloseAfterRun set for exactly the duration of the close call.
    void CloseForEndActions() override;
    bool ShutdownSettled() const override;
    bool LayoutSavedOnExit() const override;
    // Acts only when a close was asked for during the run, clears that request, and skips closing
    // when an exit is already requested.
    void CloseIfAskedDuringRun() override;
    void OpenWithDesktop(const QUrl& url) override;
    // RunPages
    QString RestoreFolder() const override;
    QString Password() const override;
    QString PrimaryKey() const override;
    void ShowPrimaryKey(const QString& key) override;
    // ScheduleWindow
    void SetArmedCommands(bool armed) override;
    void EnableLists() override;
    // Writes the clock text to status panel 3.
    void ShowClock(const QString& text) override;
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    // Flushes the host once, after every line has been added.
    void AddResultLines(const QStringList& lines) override;
    run::ClockRunSetting ClockRun() const override;
    bool ClockRunForShownPattern() const override;
    bool ClockRunFired() const override;
    void SetClockRunFired(bool fired) override;
    bool RunBusy() const override;
    void RunBackup(bool continuous) override;

private:
    // The window must outlive this view.
    TFrmMain& w_;
    // Empty until TrayImages or SetIconIndex first runs.
    std::optional<run::TrayIconImages> trayImages_;
};

}  // namespace hx::mainwin
