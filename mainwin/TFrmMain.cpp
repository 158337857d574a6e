/*
 * Builds the main window and carries out the window's side of the start-up. The constructor sets
 * up the widgets, the shown pattern, the host through which runs reach the window, the commands
 * and the schedule timers, and then watches both lists so the run commands go off when nothing is
 * left to run. StartUp hands the window, as a StartupWindow, to a StartupSequence, which calls
 * back into the private overrides here: choosing the pattern, reading the shape of the lists,
 * emptying them, arming the update, opening the clipboard history and reporting errors.
 * SaveWindowSettings and CloseClipLogFile are the counterparts used at the close.
 */
#include "mainwin/TFrmMain.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSystemTrayIcon>

#include "common/settings/BehaviourSettings.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/ViewSettings.h"
#include "mainwin/FormLook.h"
#include "mainwin/MainWindowCommandView.h"
#include "mainwin/MainWindowOutsideView.h"
#include "mainwin/MainWindowRunView.h"
#include "mainwin/OptionChangeCheck.h"
#include "mainwin/ViewHelpers.h"
#include "mainwin/WindowLayout.h"
#include "mainwin/activation/ActivationWatcher.h"
#include "mainwin/commands/PatternEditing.h"
#include "mainwin/run/BackupRun.h"
#include "mainwin/run/DecryptionTab.h"
#include "mainwin/run/RestoreRun.h"
#include "mainwin/run/ScheduleTimers.h"
#include "platform/OpenFile.h"
#include "ui_TFrmMain.h"
#include "uishared/AppendFile.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/dialogs/HelpService.h"
#include "uishared/folderdlg/TSHBrowseForFolderEx.h"

namespace hx::mainwin {

namespace {

// The pixel width that ShortenPath fits a path into, in the window's font.
constexpr int kShortenWidth = 400;

// The fields follow HostWidgets' order; `percentPanel` is the status panel the constructor passes,
// index 2.
HostWidgets MakeHostWidgets(QWidget* window, Ui::TFrmMain& ui, QLabel* percentPanel) {
    return {window,       ui.RichEdit1,     ui.ProgressBar1, ui.PBar_fsize,
            percentPanel, ui.ListView_main, ui.ListView_sub};
}

}  // namespace

// The gate's cancel callback dereferences `host_`, which is only made in the body, so no cancel
// may be requested before the constructor ends.
TFrmMain::TFrmMain(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      ui_(std::make_unique<Ui::TFrmMain>()),
      views_(*ui_, services_.store),
      liveOptions_(*ui_),
      runGate_([this] { host_->Run().CancelRequested = true; }) {
    // This comes first because every later step reads widgets of `ui_`.
    ui_->setupUi(this);
    ApplyFormLook(*ui_);
    // This makes the status panels and the tray icon; `shown_` and `host_` below dereference
    // panels 0 and 2, and `TrayIcon1` is shown further on.
    BuildChrome();
    shown_ = std::make_unique<ShownPattern>(*ui_, *statusPanels_[0]);
    host_ = std::make_unique<MainWindowHost>(
        MakeHostWidgets(this, *ui_, statusPanels_[2]), liveOptions_, services_.dialogs,
        [this](const std::string& path) {
            // The host hands over raw path bytes: they are turned into text, shortened to 400
            // pixels, and turned back into bytes.
            return uishared::PathBytes(ShortenPath(uishared::PathText(path)));
        });

    // The setting columns of both lists stay hidden and cannot be widened.
    views_.HideHiddenColumns();
    // Linux counts as the newest system class, where the security window is offered.
    ui_->Action_security->setEnabled(true);
    // The window starts with no flags and no quit after a run; StartUp fills `state_` later.
    flags_ = {};
    state_.QuitAfterStartRun = false;
    setAcceptDrops(true);
    // The option tool command is shown only when an executable file named hxopt lies in the
    // program files folder.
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
    // The tray icon is shown only when the setting, on by default, asks for it and the desktop
    // offers a tray.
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
    // The interval timer is the context of the three connections below: when the schedule and its
    // timer are destroyed, Qt drops the connections, so the lambdas never reach a destroyed
    // schedule by reference.
    const QObject* scheduleLife = &schedule.IntervalTimer();
    connect(ui_->Action_jidou_koushin, &QAction::triggered, scheduleLife,
            [&schedule] { schedule.Arm(); });
    connect(ui_->Action_jidou_koushin_kaijyo, &QAction::triggered, scheduleLife,
            [&schedule] { schedule.Disarm(); });
    connect(ui_->Action_timer_kakunin, &QAction::triggered, scheduleLife,
            [&schedule] { schedule.Report(); });
    toolCommands_ = std::make_unique<WindowToolCommands>(*this);
    ConnectOptionChangeCheck(*ui_, this, [this] { OptionChangeCheck(); });
    commandView_ = std::make_unique<MainWindowCommandView>(*this);
    // Needs `commandView_` made just above; the editing works on the shown model, `state_`, the
    // records, the store and the pattern service.
    patternEditing_ = std::make_unique<commands::PatternEditing>(
        commands::PatternContext{shown_->Model(), state_, records_, services_.store,
                                 services_.patterns},
        commandView_->Views());
    ConnectPatternEditing(*this, *patternEditing_);
    // Whoever empties a list (a deletion, a bare pattern, a run's removal of missing sources)
    // leaves nothing to run. Looked at once the change is over: a list that is sorted or
    // filled again is empty only on its way.
    for (QTreeWidget* list : {ui_->ListView_main, ui_->ListView_sub}) {
        QAbstractItemModel* rows = list->model();
        auto follow = [this] {
            // Only the first signal of a burst queues a check. For example, a clear that removes
            // 10 rows and then resets the model queues a single look at the lists.
            if (std::exchange(runCommandCheckQueued_, true)) return;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The flag is cleared before the check, so a change made during the check
                    // queues a fresh one.
                    runCommandCheckQueued_ = false;
                    KeepRunCommandsOffWithoutRows();
                },
                Qt::QueuedConnection);
        };
        connect(rows, &QAbstractItemModel::rowsRemoved, this, follow);
        connect(rows, &QAbstractItemModel::modelReset, this, follow);
        connect(rows, &QAbstractItemModel::dataChanged, this, follow);
    }
    // FormActivate runs on each activation the watcher reports.
    activation_ = new ActivationWatcher(*this, [this] { FormActivate(); });
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::ApplyStoredLook() {
    ApplyWindowLayout(*this, *ui_, *statusPanels_[0], ReadWindowLayout(services_.store));
    // The width the resize handling starts from.
    shownWidth_ = width();
    const common::SettingsStore& store = services_.store;
    ui_->Action_shori_hyoji->setChecked(store.ReadBool(common::view::kProgress, true));
    ui_->Action_toolbar->setChecked(store.ReadBool(common::view::kToolBar, true));
    ui_->Action_toolbar_Cap->setChecked(store.ReadBool(common::view::kToolBarCap, true));
    ui_->Action_toolbar_gra->setChecked(store.ReadBool(common::view::kToolBarGra, true));
    ui_->Action_StatusBar->setChecked(store.ReadBool(common::view::kStatusBar, true));
    // Showing a bar of the hidden window would lay it out, loading its pictures and fonts
    // before a run at start; only a change of state is applied, the rest waits for the show.
    auto showIf = [](QWidget& bar, bool shown) {
        // A hidden bar that should show gets setVisible(true); a bar that is already visible and
        // should show is left alone, so no layout is forced.
        if (bar.isHidden() == shown) bar.setVisible(shown);
    };
    showIf(*ui_->StatusBar1, ui_->Action_StatusBar->isChecked());
    showIf(*ui_->TBar1, ui_->Action_toolbar->isChecked());
    showIf(*ui_->ProgressBar1, ui_->Action_shori_hyoji->isChecked());
    showIf(*ui_->PBar_fsize, ui_->Action_shori_hyoji->isChecked());
    ui_->TBar1->setToolButtonStyle(ui_->Action_toolbar_Cap->isChecked()
                                       ? Qt::ToolButtonTextUnderIcon
                                       : Qt::ToolButtonIconOnly);
}

const StartupState& TFrmMain::StartUp(const CommandLine& line) {
    // The settings are read from the store again at each call; the sequence keeps its own copy,
    // which the command line may change.
    StartupSequence sequence(*this, ReadStartupSettings(services_.store, services_.programFolder),
                             services_.programFolder);
    // The default caption shows until the sequence sets the pattern's caption through ShowTitle.
    setWindowTitle(state_.Title);
    sequence.Run(line, state_);
    return state_;
}

QString TFrmMain::ShortenPath(const QString& path) const {
    return ShortenPathToWidth(path, fontMetrics(), kShortenWidth);
}

void TFrmMain::SaveWindowSettings() {
    std::optional<QString> patternFile;
    // Without RememberLastPattern the layout is written with no pattern file.
    if (state_.RememberLastPattern) patternFile = state_.PatternPath();
    WriteWindowLayout(services_.store, CaptureWindowLayout(*this, *ui_, *statusPanels_[0]),
                      patternFile);
}

void TFrmMain::CloseClipLogFile() {
    // A second call, or a call when no file was opened, does nothing.
    if (!clipHistoryFile_) return;
    // Flushed before closing, so buffered history lines reach the file.
    clipHistoryFile_->flush();
    clipHistoryFile_.reset();
    state_.ClipHistoryOpen = false;
}

std::optional<std::pair<QString, QString>> TFrmMain::ChooseStartupPattern() {
    // Without the hook no chooser is shown, and the start-up sees the same result as a cancel.
    if (!services_.chooseStartupPattern) return std::nullopt;
    return services_.chooseStartupPattern(*this);
}

ListsShape TFrmMain::Lists() const {
    ListsShape shape;
    shape.sourceRows = ui_->ListView_main->topLevelItemCount();
    shape.destinationRows = ui_->ListView_sub->topLevelItemCount();
    // A list with no rows counts as having no first path, so `topLevelItem(0)` is read only when a
    // row exists.
    shape.firstSourceHasPath =
        shape.sourceRows > 0 && !ui_->ListView_main->topLevelItem(0)->text(0).isEmpty();
    shape.firstDestinationHasPath =
        shape.destinationRows > 0 && !ui_->ListView_sub->topLevelItem(0)->text(0).isEmpty();
    return shape;
}

void TFrmMain::EmptyListsWithoutFirstPath() {
    for (QTreeWidget* list : {ui_->ListView_main, ui_->ListView_sub}) {
        // Only column 0 of the first row is checked; a list whose first row has a path stays, even
        // when later rows have none.
        if (list->topLevelItemCount() > 0 && list->topLevelItem(0)->text(0).isEmpty()) {
            list->clear();
        }
    }
}

void TFrmMain::ArmAutoUpdate() {
    // Triggering runs the same connected slots as the user's command, here the schedule's Arm.
    ui_->Action_jidou_koushin->trigger();
}

void TFrmMain::ExecuteSecurity() {
    ui_->Action_security->trigger();
}

bool TFrmMain::TrayAvailable() const {
    // The services' hook decides when one is given; otherwise Qt's own check of the tray is used.
    return services_.trayAvailable ? services_.trayAvailable()
                                   : QSystemTrayIcon::isSystemTrayAvailable();
}

void TFrmMain::ReportStartupError(const QString& text) {
    uishared::BoxRequest request;
    request.owner = this;
    request.text = text;
    request.icon = uishared::BoxIcon::Error;
    // An error box owned by the window; the other request fields keep their defaults.
    services_.dialogs.ShowBox(request);
}

bool TFrmMain::OpenClipHistoryFile(const QString& path) {
    // The history may hold copied secrets: this user's eyes only, from its first byte on (a
    // file made by an older run is narrowed too).
    constexpr std::uint32_t kOwnerOnly = 0600;
    Result<std::unique_ptr<QFile>> file =
        uishared::OpenAppendFile(uishared::PathBytes(path), kOwnerOnly);
    if (!file) return false;
    (void)platform::SetModeFd((*file)->handle(), kOwnerOnly);
    // The window owns the file from here until CloseClipLogFile.
    clipHistoryFile_ = std::move(file).value();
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
    // The only button is Yes, so the user can only acknowledge the message.
    request.buttons = {uishared::BoxButton::Yes};
    request.defaultButton = uishared::BoxButton::Yes;
    request.position = uishared::QuestionPosition(*this);
    services_.dialogs.ShowBox(request);
}

}  // namespace hx::mainwin
