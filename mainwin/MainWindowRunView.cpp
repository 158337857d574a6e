/*
 * Implements every run-side interface over the main window. Each method reaches a control through
 * the window's ui, or one of the window's flags, state or services. View bundles the window's
 * host, records, store, program folder, pattern access and gate with this object in each interface
 * slot, so runs reach the window through one object. The host's recorded display is flushed before
 * a box and after schedule lines are added, so the window shows what the run has recorded so far.
 * The tray images are made on first use and kept.
 */
#include "mainwin/MainWindowRunView.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTreeWidget>

#include "common/pattern/PatternDate.h"
#include "common/settings/BehaviourSettings.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/ViewSettings.h"
#include "mainwin/MainWindowOutsideView.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/run/DestinationChecks.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin {

MainWindowRunView::MainWindowRunView(TFrmMain& window) : w_(window) {}

run::RunView MainWindowRunView::View() {
    const MainWindowServices& services = w_.Services();
    // Each `*this` binds to one of RunView's interface references, so this one object serves as
    // all of them.
    return run::RunView{w_.Host(),
                        w_.Records(),
                        services.store,
                        services.programFolder,
                        services.patterns,
                        *this,
                        *this,
                        *this,
                        *this,
                        *this,
                        *this,
                        w_.Gate()};
}

const run::TrayIconImages& MainWindowRunView::TrayImages() {
    // The images are made once, from the icon the window has at the first call, and kept for this
    // view's lifetime.
    if (!trayImages_) trayImages_.emplace(w_.TrayIcon());
    return *trayImages_;
}

void MainWindowRunView::WarnBeep() {
    w_.WarnBeep();
}

uishared::BoxButton MainWindowRunView::ShowBox(uishared::BoxRequest request, bool placed) {
    request.owner = &w_;
    // Only a placed box gets the question position computed from the window; otherwise the
    // request's own position is kept.
    if (placed) request.position = uishared::QuestionPosition(w_);
    w_.Host().FlushDisplay();  // the box comes after every line so far
    return w_.Services().dialogs.ShowBox(request);
}

QStringList MainWindowRunView::ChooseOpenFiles(uishared::FileRequest request) {
    request.owner = &w_;
    return w_.Services().dialogs.ChooseOpenFiles(request);
}

void MainWindowRunView::ShowResultPage() {
    w_.ui().PControl1->setCurrentWidget(w_.ui().TSheet1);
}

void MainWindowRunView::FocusResultPaneIfShown() {
    if (w_.isVisible()) w_.ui().RichEdit1->setFocus();
}

void MainWindowRunView::SetProgressMaximum(int maximum) {
    w_.ui().ProgressBar1->setMaximum(maximum);
}

void MainWindowRunView::SetProgressValue(int value) {
    w_.ui().ProgressBar1->setValue(value);
}

void MainWindowRunView::ClearFileProgress() {
    w_.ui().PBar_fsize->setValue(0);
}

void MainWindowRunView::StillBars() {
    for (QProgressBar* bar : {w_.ui().ProgressBar1, w_.ui().PBar_fsize}) {
        // A 0..0 bar shows Qt's busy indicator. Raising the maximum to the minimum plus one and
        // setting the value to the minimum makes it still and empty; for example, 0..0 becomes
        // 0..1 at 0. Bars that already have a real range are skipped.
        if (bar->maximum() > bar->minimum()) continue;
        bar->setMaximum(bar->minimum() + 1);
        bar->setValue(bar->minimum());
    }
}

void MainWindowRunView::SetStatusPanel(int index, const QString& text) {
    // The first panel is the shown pattern's status line.
    if (index == 0) {
        w_.ShowStatusLine(text);
    } else {
        w_.StatusPanel(index).setText(text);
    }
}

void MainWindowRunView::SetIconIndex(int index) {
    // Called for its side effect, so `trayImages_` holds a value before it is dereferenced.
    TrayImages();
    trayImages_->SetIconIndex(index);
}

void MainWindowRunView::ShowInformation(const QString& title, const QString& text) {
    QSystemTrayIcon* tray = w_.TrayIcon();
    // There is no message when the window has no tray icon or the icon is hidden; the message
    // shows for 5000 ms.
    if (tray && tray->isVisible())
        tray->showMessage(title, text, QSystemTrayIcon::Information, 5000);
}

common::Pattern MainWindowRunView::Current() const {
    return w_.CurrentPattern();
}

std::optional<common::SourceItemRow> MainWindowRunView::SourceRow(std::size_t index) const {
    const std::vector<common::SourceItemRow>& rows = w_.Shown().Model().sources;
    // Reads from the shown pattern's model, not the list control; an index past its sources gives
    // none.
    if (index >= rows.size()) return std::nullopt;
    return rows[index];
}

void MainWindowRunView::ShowSources(const std::vector<common::SourceItemRow>& rows) {
    w_.Shown().ShowSources(rows);
}

void MainWindowRunView::ShowDestinationFreeSpace(const platform::Volumes& volumes) {
    Ui::TFrmMain& ui = w_.ui();
    QTreeWidgetItem* row = ui.ListView_sub->topLevelItem(0);
    // Only the first destination row gets the free-space columns, and an empty list leaves nothing
    // to fill.
    if (!row) return;
    // The "Settings" integer FreeDisk: 1 bytes, 2 megabytes; its command gets the check mark.
    const int unit = w_.Services().store.ReadInteger(common::view::kFreeDisk, 1);
    // Any other stored value leaves both check marks as they are, but it is still passed on as the
    // unit.
    if (unit == 1 || unit == 2) {
        ui.Action_FreeDisk_Byte->setChecked(unit == 1);
        ui.Action_FreeDisk_MByte->setChecked(unit == 2);
    }
    run::DestinationColumns columns = run::ShowDestinationFreeSpace(
        unit, uishared::PathBytes(row->text(0)), volumes, w_.Records().MailMsg);
    row->setText(1, QString::fromStdString(columns.freeSpace));
    row->setText(2, QString::fromStdString(columns.fileSystem));
}

void MainWindowRunView::ResetDestinationCaption() {
    w_.ui().ListView_sub->headerItem()->setText(0, QStringLiteral("バックアップ先"));
}

bool MainWindowRunView::SaveWithStatus() {
    // The pattern is marked saved only after the write succeeds; a failed write returns false and
    // leaves the pattern unsaved.
    if (!w_.WriteShownPattern(true)) return false;
    w_.MarkPatternSaved();
    return true;
}

bool MainWindowRunView::LoadForSeries(const QString& patternPath) {
    return w_.LoadPatternIntoWindowForRun(patternPath);
}

void MainWindowRunView::TakeIdentityOf(const QString& patternPath) {
    w_.SetPatternTitle(patternPath);
    const std::string path = uishared::PathBytes(patternPath);
    // The folder is the path up to and including its last '/'. For example, "/p/a.pat" gives
    // "/p/". When there is no '/', rfind gives npos, npos + 1 wraps to 0, and the folder is empty.
    w_.SetPatternIdentity(uishared::PathText(path.substr(0, path.rfind('/') + 1)),
                          PatternDisplayName(patternPath));
}

void MainWindowRunView::OfferSaveIfModified() {
    (void)w_.ConfirmSaveModifiedPattern();
}

run::PatternIdentity MainWindowRunView::Identity() const {
    return {w_.windowTitle(), w_.State().PatternFolder, w_.State().PatternName};
}

void MainWindowRunView::RestoreIdentity(const run::PatternIdentity& identity) {
    w_.setWindowTitle(identity.caption);
    w_.SetPatternIdentity(identity.folder, identity.name);
}

void MainWindowRunView::ShowBarePattern() {
    Ui::TFrmMain& ui = w_.ui();
    ui.ListView_main->clear();
    ui.ListView_sub->clear();
    // The options are reset to defaults for the current local time only while kNewPatOpt reads
    // false (its default). When it is true, the shown options stay.
    if (!w_.Services().store.ReadBool(common::behaviour::kNewPatOpt, false)) {
        w_.Shown().ShowOptions(common::ResetPatternOptions(common::LocalNow()));
    }
    w_.MarkPatternSaved();
}

run::EndRequests MainWindowRunView::Requests() const {
    const StartupState& state = w_.State();
    return {state.ShutdownAfterRuns, state.LogoffWithoutAsking, state.QuitAfterStartRun};
}

void MainWindowRunView::CloseClipLogFile() {
    w_.CloseClipLogFile();
}

void MainWindowRunView::SaveWindowSettings() {
    w_.SaveWindowSettings();
}

void MainWindowRunView::CloseForEndActions() {
    WindowFlags& flags = w_.Flags();
    // CloseAfterRun is on only while close() runs, and it is cleared after close returns whether
    // or not the window actually closed.
    flags.CloseAfterRun = true;
    w_.close();  // may ask, and may shut down itself
    flags.CloseAfterRun = false;
}

bool MainWindowRunView::ShutdownSettled() const {
    const WindowFlags& flags = w_.Flags();
    // The shutdown counts as settled once it was either requested or declined.
    return flags.ShutdownDeclined || flags.ShutdownRequested;
}

bool MainWindowRunView::LayoutSavedOnExit() const {
    return w_.Flags().LayoutSavedOnExit;
}

void MainWindowRunView::CloseIfAskedDuringRun() {
    WindowFlags& flags = w_.Flags();
    if (!flags.CloseWhenRunEnds) return;
    // The request is cleared before closing, so it acts once; close is skipped when an exit is
    // already requested.
    flags.CloseWhenRunEnds = false;
    if (!flags.ExitRequested) w_.close();
}

void MainWindowRunView::OpenWithDesktop(const QUrl& url) {
    mainwin::OpenWithDesktop(w_, url);
}

QString MainWindowRunView::RestoreFolder() const {
    return w_.ui().Panel_res_dir->text();
}

QString MainWindowRunView::Password() const {
    return w_.ui().Medit_crypt_key->text();
}

QString MainWindowRunView::PrimaryKey() const {
    return w_.ui().Edit_enc_firstkey->text();
}

void MainWindowRunView::ShowPrimaryKey(const QString& key) {
    w_.ui().Edit_enc_firstkey->setText(key);
}

void MainWindowRunView::SetArmedCommands(bool armed) {
    Ui::TFrmMain& ui = w_.ui();
    for (QAction* action : {ui.Action_option, ui.Action_backup_wiz, ui.Action_pat_new,
                            ui.Action_pat_kizon, ui.Action_koushin, ui.Action_jidou_koushin,
                            ui.Action_koushin_renzoku, ui.Action_deltool}) {
        action->setEnabled(!armed);
    }
    ui.Action_jidou_koushin_kaijyo->setEnabled(armed);
    // This runs after the loop, so its own enabling decisions take effect after the loop's.
    w_.KeepRunCommandsOffWithoutRows();
}

void MainWindowRunView::EnableLists() {
    w_.ui().ListView_main->setEnabled(true);
    w_.ui().ListView_sub->setEnabled(true);
}

void MainWindowRunView::ShowClock(const QString& text) {
    // The clock goes to status panel 3, whereas SetStatusPanel sends index 0 to the pattern's
    // status line.
    w_.StatusPanel(3).setText(text);
}

void MainWindowRunView::ShowMessage(const QString& text) {
    w_.Services().dialogs.Message(&w_, text);
}

void MainWindowRunView::ShowError(const QString& text) {
    uishared::BoxRequest box;
    box.owner = &w_;
    box.icon = uishared::BoxIcon::Error;
    box.text = text;
    // The error box is given an owner, an icon and text, but no title.
    w_.Services().dialogs.ShowBox(box);
}

void MainWindowRunView::AddResultLines(const QStringList& lines) {
    for (const QString& line : lines) {
        w_.Host().AddResultLine(line.toStdString());
    }
    w_.Host().FlushDisplay();
}

run::ClockRunSetting MainWindowRunView::ClockRun() const {
    return {w_.State().ClockRunEnabled, w_.State().ClockRunTime};
}

bool MainWindowRunView::ClockRunForShownPattern() const {
    return w_.ReadClockRunMode();
}

bool MainWindowRunView::ClockRunFired() const {
    return w_.Flags().ClockRunFired;
}

void MainWindowRunView::SetClockRunFired(bool fired) {
    w_.Flags().ClockRunFired = fired;
}

bool MainWindowRunView::RunBusy() const {
    return w_.RunBusy();
}

void MainWindowRunView::RunBackup(bool continuous) {
    w_.RunBackup(continuous);
}

}  // namespace hx::mainwin
