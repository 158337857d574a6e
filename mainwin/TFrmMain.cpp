#include "mainwin/TFrmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "common/settings/BehaviourSettings.h"
#include "common/settings/ScheduleSettings.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/ViewSettings.h"
#include "mainwin/FormLook.h"
#include "mainwin/MainWindowCommandView.h"
#include "mainwin/MainWindowRunView.h"
#include "mainwin/OptionChangeCheck.h"
#include "mainwin/OptionControls.h"
#include "mainwin/PatternFileAccess.h"
#include "mainwin/PatternLists.h"
#include "mainwin/TFrmhide.h"
#include "mainwin/ViewHelpers.h"
#include "mainwin/WindowClose.h"
#include "mainwin/WindowLayout.h"
#include "mainwin/activation/ActivationWatcher.h"
#include "mainwin/commands/MainToolHost.h"
#include "mainwin/commands/PatternEditing.h"
#include "mainwin/commands/ToolCommands.h"
#include "mainwin/run/BackupRun.h"
#include "mainwin/run/DecryptionTab.h"
#include "mainwin/run/RestoreRun.h"
#include "mainwin/run/ScheduleTimers.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"
#include "uishared/ProgramPaths.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/dialogs/HelpService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin {

namespace {

constexpr int kShortenWidth = 400;

HostWidgets MakeHostWidgets(QWidget* window, Ui::TFrmMain& ui, QLabel* percentPanel) {
    return {window,       ui.RichEdit1,     ui.ProgressBar1, ui.PBar_fsize,
            percentPanel, ui.ListView_main, ui.ListView_sub};
}

}  // namespace

TFrmMain::TFrmMain(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      ui_(std::make_unique<Ui::TFrmMain>()),
      views_(*ui_, services_.store),
      liveOptions_(*ui_),
      runGate_([this] { host_->Run().CancelRequested = true; }) {
    ui_->setupUi(this);
    ApplyFormLook(*ui_);
    BuildChrome();
    shown_ = std::make_unique<ShownPattern>(*ui_, *statusPanels_[0]);
    host_ = std::make_unique<MainWindowHost>(
        MakeHostWidgets(this, *ui_, statusPanels_[2]), liveOptions_, services_.dialogs,
        [this](const std::string& path) {
            return uishared::PathBytes(ShortenPath(uishared::PathText(path)));
        });

    // The setting columns of both lists stay hidden and cannot be widened.
    views_.HideHiddenColumns();
    // Linux counts as the newest system class, where the security window is offered.
    ui_->Action_security->setEnabled(true);
    flags_ = {};
    state_.QuitAfterStartRun = false;
    setAcceptDrops(true);
    QFileInfo optionTool(ProgramFilesFolder() + QStringLiteral("hxopt"));
    ui_->Action_hx_sql->setVisible(optionTool.isFile() && optionTool.isExecutable());
    ui_->RichEdit1->clear();
    views_.LoadTabPosition();
    views_.LoadViewMode();
    ui_->Action_pat_koshin->setEnabled(false);
    ui_->DateTimePicker->setDate(QDate::currentDate());
    ui_->Label16->setText(
        QStringLiteral("（注）続けて設定する場合は、必ず（カンマ　，）を\r\n付けて入力してください"
                       "。半角英数で入力します。"));
    ApplyStoredLook();
    LoadLogWindowStyle();
    if (services_.store.ReadBool(common::view::kNof, true) && TrayAvailable()) {
        TrayIcon1->show();
    }
    // Qt needs no window style to change a window's opacity; the fades read this instead.
    translucentFades_ = services_.store.ReadBool(common::behaviour::kBootAnim, false) &&
                        services_.store.ReadBool(common::behaviour::kBootAnimALPHA, true);
    ConnectCommands();
    ConnectRunCommands();
    schedule_ =
        std::make_unique<run::ScheduleTimers>(*runView_, services_.store, services_.localNow);
    // The schedule's commands live as long as its timers.
    run::ScheduleTimers& schedule = *schedule_;
    const QObject* scheduleLife = &schedule.IntervalTimer();
    connect(ui_->Action_jidou_koushin, &QAction::triggered, scheduleLife,
            [&schedule] { schedule.Arm(); });
    connect(ui_->Action_jidou_koushin_kaijyo, &QAction::triggered, scheduleLife,
            [&schedule] { schedule.Disarm(); });
    connect(ui_->Action_timer_kakunin, &QAction::triggered, scheduleLife,
            [&schedule] { schedule.Report(); });
    toolCommands_ = std::make_unique<commands::ToolCommands>(*this);
    ConnectOptionChangeCheck(*ui_, this, [this] { OptionChangeCheck(); });
    commandView_ = std::make_unique<MainWindowCommandView>(*this);
    patternEditing_ = std::make_unique<commands::PatternEditing>(
        commands::PatternContext{shown_->Model(), state_, records_, services_.store,
                                 services_.patterns},
        commandView_->Views());
    ConnectPatternEditing(*this, *patternEditing_);
    activation_ = new ActivationWatcher(*this, [this] { FormActivate(); });
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::ApplyStoredLook() {
    ApplyWindowLayout(*this, *ui_, *statusPanels_[0], ReadWindowLayout(services_.store));
    shownWidth_ = width();
    const common::SettingsStore& store = services_.store;
    ui_->Action_shori_hyoji->setChecked(store.ReadBool(common::view::kProgress, true));
    ui_->Action_toolbar->setChecked(store.ReadBool(common::view::kToolBar, true));
    ui_->Action_toolbar_Cap->setChecked(store.ReadBool(common::view::kToolBarCap, true));
    ui_->Action_toolbar_gra->setChecked(store.ReadBool(common::view::kToolBarGra, true));
    ui_->Action_StatusBar->setChecked(store.ReadBool(common::view::kStatusBar, true));
    ui_->StatusBar1->setVisible(ui_->Action_StatusBar->isChecked());
    ui_->TBar1->setVisible(ui_->Action_toolbar->isChecked());
    ui_->ProgressBar1->setVisible(ui_->Action_shori_hyoji->isChecked());
    ui_->PBar_fsize->setVisible(ui_->Action_shori_hyoji->isChecked());
    ui_->TBar1->setToolButtonStyle(ui_->Action_toolbar_Cap->isChecked()
                                       ? Qt::ToolButtonTextUnderIcon
                                       : Qt::ToolButtonIconOnly);
}

const StartupState& TFrmMain::StartUp(const CommandLine& line) {
    StartupSequence sequence(*this, ReadStartupSettings(services_.store, services_.programFolder),
                             services_.programFolder);
    setWindowTitle(state_.Title);
    sequence.Run(line, state_);
    return state_;
}

QString TFrmMain::ShortenPath(const QString& path) const {
    return ShortenPathToWidth(path, fontMetrics(), kShortenWidth);
}

void TFrmMain::SaveWindowSettings() {
    std::optional<QString> patternFile;
    if (state_.RememberLastPattern) patternFile = state_.PatternPath();
    WriteWindowLayout(services_.store, CaptureWindowLayout(*this, *ui_, *statusPanels_[0]),
                      patternFile);
}

void TFrmMain::CloseClipLogFile() {
    if (!clipHistoryFile_) return;
    clipHistoryFile_->flush();
    clipHistoryFile_.reset();
    state_.ClipHistoryOpen = false;
}

void TFrmMain::SetPatternTitle(const QString& path) {
    setWindowTitle(PatternTitle(path));
}

void TFrmMain::ShowTitle(const QString& title) {
    setWindowTitle(title);
}

SaveOfferResult TFrmMain::ConfirmSaveModifiedPattern(bool withoutAsking) {
    auto write = [this, withoutAsking] { return WriteShownPattern(!withoutAsking); };
    const SaveOffer offer{patternChanges_,     services_.store,  services_.dialogs, *this,
                          patternDisplayName_, std::move(write), withoutAsking};
    return hx::mainwin::ConfirmSaveModifiedPattern(offer);
}

bool TFrmMain::WriteShownPattern(bool mayAsk) {
    if (!state_.HasPatternFile() && (!mayAsk || !patternEditing_->files.NameShownPattern())) {
        host_->AddResultLine("バックアップパターンに名前がないため、保存しませんでした。");
        host_->FlushDisplay();
        return false;
    }
    return services_.patterns && services_.patterns->Write(state_.PatternPath(), CurrentPattern());
}

void TFrmMain::SetPatternIdentity(const QString& folder, const QString& name) {
    state_.PatternFolder = folder;
    state_.PatternName = name;
}

platform::SessionActions& TFrmMain::Session() const {
    return services_.session ? *services_.session : platform::SystemSessionActions();
}

void TFrmMain::EndApplication() {
    flags_.ExitRequested = true;
    QCoreApplication::quit();
}

void TFrmMain::CloseForSessionEnd() {
    flags_.SessionEnding = true;
    close();
}

int TFrmMain::ExitStatus() const {
    if (state_.QuitAfterStartRun) return backupRun_ ? backupRun_->ExitStatus() : 2;
    return flags_.RunCancelledByClose ? 2 : 0;
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    if (CloseMainWindow(*this)) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TFrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !flags_.MinimizedForTool) {
        MinimizeToTray();
    }
}

void TFrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The status line's panel takes up what the window gains or loses in width.
    QLabel& panel = *statusPanels_[0];
    panel.setMaximumWidth(std::max(0, panel.maximumWidth() + width() - shownWidth_));
    shownWidth_ = width();
    KeepSecurityWindowPlaced();
}

namespace {

// Only the names are taken: a move would let the drag source delete the files.
bool TakeNamesOnly(QDropEvent& event) {
    if (event.possibleActions() & Qt::CopyAction) {
        event.setDropAction(Qt::CopyAction);
    } else if (event.possibleActions() & Qt::LinkAction) {
        event.setDropAction(Qt::LinkAction);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void TFrmMain::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }) &&
        TakeNamesOnly(*event)) {
        event->accept();
    }
}

void TFrmMain::dragMoveEvent(QDragMoveEvent* event) {
    if (TakeNamesOnly(*event)) event->accept();
}

void TFrmMain::dropEvent(QDropEvent* event) {
    QStringList paths = DroppedSourcePaths(*event->mimeData());
    if (paths.isEmpty() || !TakeNamesOnly(*event)) return;
    event->accept();
    // The drag source waits until the drop returns, so the rows, and any duplicate message,
    // come afterwards.
    QMetaObject::invokeMethod(
        this, [this, paths] { AddDroppedSources(paths, *this); }, Qt::QueuedConnection);
}

void TFrmMain::ProcessPendingMessages() {
    // Repaints only: a click meanwhile must not start anything in the middle of the adding.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmMain::AddSourceItem(const QString& path) {
    common::SourceItemRow row;
    row.path = uishared::PathBytes(path);
    AddSourceItemWith(row);
}

void TFrmMain::AddSourceItemWith(const common::SourceItemRow& settings) {
    common::Pattern listed;
    listed.sources = ReadSourceRows(*ui_->ListView_main);
    common::SourceItemRow row = settings;
    row.checked = true;
    if (common::FindSourceRow(listed, row.path) >= 0) {
        WarnBeep();
        services_.dialogs.Message(
            this, uishared::PathText(row.path) + QStringLiteral(" は既に登録されてます。"));
        return;
    }
    AppendSourceRow(*ui_->ListView_main, row);
    MarkListsModified();
    UpdateRunActions();
}

bool TFrmMain::RunBusy() const {
    if (services_.runBusy && services_.runBusy()) return true;
    return runGate_.Busy() || (backupRun_ && backupRun_->busy());
}

bool TFrmMain::RunInProgress() const {
    return backupRun_ && backupRun_->inProgress();
}

bool TFrmMain::CloseAfterRun() const {
    return backupRun_ && backupRun_->closeAfterRun();
}

bool TFrmMain::ReadClockRunMode() const {
    return services_.store.ReadBool(common::schedule::kRBTnow2, true);
}

void TFrmMain::UpdateRunActions() {
    if (ui_->ListView_main->topLevelItemCount() == 0 ||
        ui_->ListView_sub->topLevelItemCount() == 0) {
        return;
    }
    ui_->Action_koushin->setEnabled(true);
    ui_->Action_jidou_koushin->setEnabled(true);
}

void TFrmMain::ShellFind(const QString& folder) {
    commands::OpenWithDesktop(*this, QUrl::fromLocalFile(folder));
}

uishared::TSHBrowseForFolderEx& TFrmMain::SHBrowseForFolder() {
    if (!browse_) {
        browse_ = std::make_unique<uishared::TSHBrowseForFolderEx>(this, services_.dialogs);
        browse_->SelectFolder = uishared::TSelectFolder::sfManual;
        // Every later use starts at the folder selected last, also after a cancelled one.
        browse_->OnSelectionChanged = [this](uishared::TSHBrowseForFolderEx& sender,
                                             uishared::FolderBrowseDialog&, const QString& path,
                                             QString&, uishared::TOKButtonState&) {
            BrowsedFolder = path;
            sender.SelectFolderName = path;
        };
    }
    return *browse_;
}

void TFrmMain::MarkListsModified() {
    patternChanges_.MarkListsModified();
    SyncSaveCommand();
}

void TFrmMain::MarkOptionsModified() {
    patternChanges_.MarkOptionsModified();
    SyncSaveCommand();
}

void TFrmMain::CheckMarksClicked(bool exclusionList) {
    if (exclusionList) {
        patternChanges_.ExclusionListClicked(ReadOptionValues(*ui_));
    } else {
        patternChanges_.SourceListClicked(CurrentPattern());
    }
    SyncSaveCommand();
}

uishared::HelpService& TFrmMain::Help() {
    if (services_.help) return *services_.help;
    if (!ownHelp_) {
        ownHelp_ = std::make_unique<uishared::DesktopHelpService>(
            services_.dialogs, ProgramFilesFolder() + QStringLiteral("HX2000.chm"),
            services_.openUrl);
    }
    return *ownHelp_;
}

QString TFrmMain::ProgramFilesFolder() const {
    return services_.executableFolder.isEmpty() ? uishared::ExecutableFolder()
                                                : services_.executableFolder;
}

void TFrmMain::ShowDestinationFreeSpace() {
    // Without making a run: a window whose runs go elsewhere shows its destination too.
    if (backupRun_) {
        backupRun_->ShowDestinationFreeSpace();
    } else {
        runView_->ShowDestinationFreeSpace(platform::SystemVolumes());
    }
}

void TFrmMain::RefreshListIcons() {
    hx::mainwin::RefreshListIcons(*ui_->ListView_main, *ui_->ListView_sub);
}

void TFrmMain::MinimizeToTray() {
    if (flags_.SecurityWindowShown && security_) {
        state_.SecurityWindowWanted = true;
        security_->close();
    }
    // Only with a notification area: otherwise a hidden window could not be reached again.
    QTimer::singleShot(1000, this, [this] {
        if (state_.TrayResident && TrayAvailable() && isMinimized()) hide();
    });
}

void TFrmMain::RestoreFromTray() {
    flags_.ShownFromTray = true;
    show();
    QCoreApplication::processEvents();
    showNormal();
    if (state_.SecurityWindowWanted) ExecuteSecurity();
    raise();
    activateWindow();
}

void TFrmMain::WarnBeep() {
    QApplication::beep();
}

void TFrmMain::ShowPattern(const common::Pattern& pattern) {
    shown_->Show(pattern);
}

void TFrmMain::RunBackup(bool continuous) {
    run::RunGate::Pass pass = runGate_.Enter(run::WorkKind::Backup);
    if (!pass) return;
    if (services_.runBackup && !backupRun_) {
        services_.runBackup(*this, continuous);
        return;
    }
    BackupRunner().Run(CurrentPattern(), continuous);
}

run::BackupRun& TFrmMain::BackupRunner() {
    if (!backupRun_) {
        run::RunServices runServices;
        runServices.session = &Session();
        backupRun_ = std::make_unique<run::BackupRun>(runView_->View(), std::move(runServices));
    }
    return *backupRun_;
}

void TFrmMain::InstallBackupRun(std::unique_ptr<run::BackupRun> run) {
    backupRun_ = std::move(run);
}

void TFrmMain::MarkPatternSaved() {
    patternChanges_.AfterSave(ReadOptionValues(*ui_));
    SyncSaveCommand();
}

void TFrmMain::OptionChangeCheck() {
    patternChanges_.OptionChangeCheck(ReadOptionValues(*ui_));
    SyncSaveCommand();
}

void TFrmMain::RestorePatternChanges(const common::PatternChangeTracker& changes) {
    patternChanges_ = changes;
    SyncSaveCommand();
}

void TFrmMain::SyncSaveCommand() {
    ui_->Action_pat_koshin->setEnabled(patternChanges_.saveCommandEnabled);
}

std::optional<std::pair<QString, QString>> TFrmMain::ChooseStartupPattern() {
    if (!services_.chooseStartupPattern) return std::nullopt;
    return services_.chooseStartupPattern(*this);
}

bool TFrmMain::LoadPatternIntoWindow(const QString& path) {
    if (!services_.patterns) return false;
    std::optional<common::LoadedPattern> loaded =
        services_.patterns->ReadLoaded(path, ReadOptionValues(*ui_));
    if (!loaded) return false;
    patternDisplayName_ = PatternDisplayName(path);
    ShowPattern(loaded->pattern);
    ShowDestinationFreeSpace();
    patternChanges_.AfterLoad(loaded->loadedSignature, loaded->pattern);
    SyncSaveCommand();
    return true;
}

ListsShape TFrmMain::Lists() const {
    ListsShape shape;
    shape.sourceRows = ui_->ListView_main->topLevelItemCount();
    shape.destinationRows = ui_->ListView_sub->topLevelItemCount();
    shape.firstSourceHasPath =
        shape.sourceRows > 0 && !ui_->ListView_main->topLevelItem(0)->text(0).isEmpty();
    shape.firstDestinationHasPath =
        shape.destinationRows > 0 && !ui_->ListView_sub->topLevelItem(0)->text(0).isEmpty();
    return shape;
}

void TFrmMain::EmptyListsWithoutFirstPath() {
    for (QTreeWidget* list : {ui_->ListView_main, ui_->ListView_sub}) {
        if (list->topLevelItemCount() > 0 && list->topLevelItem(0)->text(0).isEmpty()) {
            list->clear();
        }
    }
}

void TFrmMain::AddSourceToPatternFile(const QString& patternPath, const QString& source) {
    if (!services_.patterns) return;
    LoadPatternIntoWindow(patternPath);
    common::Pattern pattern = CurrentPattern();
    common::SourceItemRow row;
    row.path = uishared::PathBytes(source);
    if (!common::AddSourceItem(pattern, row)) {
        WarnBeep();
        services_.dialogs.Message(this, source + QStringLiteral(" は既に登録されてます。"));
    } else {
        ShowSourceRows(*ui_->ListView_main, pattern.sources);
        patternChanges_.MarkListsModified();
        SyncSaveCommand();
        UpdateRunActions();
    }
    if (services_.patterns->Write(patternPath, CurrentPattern())) MarkPatternSaved();
}

void TFrmMain::ArmAutoUpdate() {
    ui_->Action_jidou_koushin->trigger();
}

void TFrmMain::ExecuteSecurity() {
    ui_->Action_security->trigger();
}

bool TFrmMain::TrayAvailable() const {
    return services_.trayAvailable ? services_.trayAvailable()
                                   : QSystemTrayIcon::isSystemTrayAvailable();
}

void TFrmMain::ReportStartupError(const QString& text) {
    uishared::BoxRequest request;
    request.owner = this;
    request.text = text;
    request.icon = uishared::BoxIcon::Error;
    services_.dialogs.ShowBox(request);
}

bool TFrmMain::OpenClipHistoryFile(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    // The history may hold copied secrets: this user's eyes only, from its first byte on (a
    // file made by an older run is narrowed too).
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append, ownerOnly)) return false;
    file->setPermissions(ownerOnly);
    clipHistoryFile_ = std::move(file);
    return true;
}

void TFrmMain::ReportClipHistoryFailure() {
    WarnBeep();
    uishared::BoxRequest request;
    request.owner = this;
    request.text = QStringLiteral(
        "クリップボード履歴の保存ファイルが作成できませんでした。\r\n"
        "クリップボード履歴の設定を確認してください。");
    request.icon = uishared::BoxIcon::Question;
    request.buttons = {uishared::BoxButton::Yes};
    request.defaultButton = uishared::BoxButton::Yes;
    request.position = uishared::QuestionPosition(*this);
    services_.dialogs.ShowBox(request);
}

}  // namespace hx::mainwin
