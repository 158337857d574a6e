/*
 * The option tool's main window. It wires the form's actions, builds the notification-area icon
 * and its menu, loads the stored settings into the controls and saves them back. At start-up it
 * decides whether to show itself or stay hidden. Closing saves the settings and writes the
 * database list file, and a failed write refuses the close unless the session is ending. Dialogs,
 * tray core, memory and URL opening come in through SqlToolServices, with desktop defaults where
 * one is empty.
 */
#include "sqltool/TFrmsql.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "common/settings/SettingsStore.h"
#include "platform/ErrorText.h"
#include "sqltool/DatabaseListFile.h"
#include "sqltool/LogPane.h"
#include "sqltool/TAboutBox.h"
#include "sqltool/tray/TTrayIcon.h"
#include "ui_TFrmsql.h"
#include "uishared/dialogs/DesktopOpen.h"
#include "uishared/dialogs/DialogService.h"
#include "uishared/dialogs/HelpService.h"
#include "uishared/look/ColumnFit.h"
#include "uishared/look/WindowBounds.h"

namespace hx::sqltool {

namespace {

constexpr const char* kNoArguments =
    "これは、Hozonix2000オプションツールです。\r\nHozonix2000 Ver1.20以降から起動して下さい。";
constexpr const char* kHelpFileName = "hxopt.hlp";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TFrmsql::TFrmsql(SqlToolServices services, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TFrmsql>()), services_(std::move(services)) {
    ui_->setupUi(this);
    // A fixed single border with a minimise button and no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The form's size is kept as the least the window may take; LoadSettings and ApplySettings use
    // it.
    designSize_ = size();
    setFixedSize(designSize_);
    // Each button takes its action's text, icon and enabled state and runs that action.
    ui_->Btn_DB_Backup->setDefaultAction(ui_->Action_DB_Backup);
    ui_->Btn_DB_About->setDefaultAction(ui_->Action_DB_About);
    ui_->Btn_Exit->setDefaultAction(ui_->Action_Exit);
    ui_->Action_DB_Backup->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    ui_->Action_DB_About->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    ui_->Action_Exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ui_->Action_open_isql->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    ui_->ToolButton_add->setDefaultAction(ui_->Action_list_add);
    ui_->ToolButton_update->setDefaultAction(ui_->Action_list_update);
    ui_->ToolButton_del->setDefaultAction(ui_->Action_list_del);
    ui_->ToolButton_tsql->setDefaultAction(ui_->Action_tsql_chk);
    ui_->SpeedButton_isql->setDefaultAction(ui_->Action_open_isql);
    // Five design widths; columns 0 to 3 are then overwritten by the stored widths in
    // ApplySettings.
    for (int column = 0; column < 5; ++column) {
        static constexpr int kWidths[] = {100, 80, 130, 70, 90};
        ui_->LView1->header()->resizeSection(column, kWidths[column]);
    }
    // The design widths stay the least; longer names and folders widen their column.
    uishared::look::KeepColumnsFitted(*ui_->LView1, {0, 1, 2, 3, 4, 5});
    // Index -1 shows no choice until one is set.
    ui_->CBox1->setCurrentIndex(-1);
    ui_->CBox2->setCurrentIndex(-1);
    ui_->CBox3->setCurrentIndex(-1);
    // The weekend boxes are coloured: in the Monday-first weekday order of CurrentSettings, CBox31
    // is Saturday and CBox32 Sunday.
    ui_->CBox31->setStyleSheet(QStringLiteral("color: blue"));
    ui_->CBox32->setStyleSheet(QStringLiteral("color: red"));
    ConnectCommands();
    SetUpTrayIcon();
    SetUpRunControls();
}

TFrmsql::~TFrmsql() = default;

void TFrmsql::ConnectCommands() {
    connect(ui_->Action_Exit, &QAction::triggered, this, &TFrmsql::Action_ExitExecute);
    connect(ui_->Action_open_isql, &QAction::triggered, this, &TFrmsql::Action_open_isqlExecute);
    connect(ui_->Help2, &QAction::triggered, this, &TFrmsql::Help2Click);
    connect(ui_->About1, &QAction::triggered, this, &TFrmsql::About1Click);
    connect(ui_->N3, &QAction::triggered, this, &TFrmsql::ShowFromTray);
    connect(ui_->Action_list_add, &QAction::triggered, this, &TFrmsql::Action_list_addExecute);
    connect(ui_->Action_list_update, &QAction::triggered, this,
            &TFrmsql::Action_list_updateExecute);
    connect(ui_->Action_list_del, &QAction::triggered, this, &TFrmsql::Action_list_delExecute);
    connect(ui_->Action_tsql_chk, &QAction::triggered, this, &TFrmsql::Action_tsql_chkExecute);
    connect(ui_->LView1, &QTreeWidget::itemClicked, this, [this] { LView1Click(); });
    // Every item change re-applies that row's look.
    connect(ui_->LView1, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { ApplyRowLook(*item); });
    connect(ui_->RButton1, &QRadioButton::toggled, this, &TFrmsql::UpdateMediaControls);
    connect(ui_->SButton3, &QToolButton::clicked, this, &TFrmsql::SButton3Click);
    // Settings are saved each time the page changes, not only at close.
    connect(ui_->PControl1, &QTabWidget::currentChanged, this, [this] { SaveSettings(); });
    connect(ui_->Edit_kokyuku, &QLineEdit::editingFinished, this, &TFrmsql::CheckCustomerName);
}

void TFrmsql::SetUpTrayIcon() {
    trayMenu_ = new QMenu(this);
    trayMenu_->setObjectName(QStringLiteral("PopupMenu_tray"));
    trayMenu_->addAction(ui_->N3);
    trayMenu_->setDefaultAction(ui_->N3);
    trayMenu_->addSeparator();
    trayMenu_->addAction(ui_->Action_DB_Backup);
    trayMenu_->addAction(ui_->Action_DB_About);
    trayMenu_->addSeparator();
    trayMenu_->addAction(ui_->Action_Exit);

    // An injected tray core is used when given; otherwise the icon builds its own.
    tray_ = services_.makeTrayCore ? new TTrayIcon(this, services_.makeTrayCore())
                                   : new TTrayIcon(this);
    tray_->SetTipHelp(QStringLiteral("HXSQL"));
    tray_->SetResourceIconID(-1);
    tray_->SetCheckSingleDoubleClick(true);
    tray_->SetBalloonHelpText(QStringLiteral("ヘルプ"));
    tray_->SetBalloonHelpTimeOut(0);
    tray_->ToolTipStyle().UseDefault = true;
    tray_->SetRButtonPopupMenu(trayMenu_);
    // A double-click shows the window, as the menu's default item does.
    tray_->OnDblClick = [this](TTrayIcon&) { ShowFromTray(); };
    tray_->SetVisible(true);
    tray_->Loaded();
}

bool TFrmsql::TrayAvailable() const {
    return services_.trayAvailable ? services_.trayAvailable()
                                   : QSystemTrayIcon::isSystemTrayAvailable();
}

// Returns endRequested when no arguments were given, and shown when the window was shown.
SqlToolStartup TFrmsql::FormCreate(const QStringList& arguments) {
    SqlToolStartup startup;
    UpdateMediaControls();
    LoadSettings();
    UpdateScheduleControls();
    if (arguments.isEmpty()) {
        // Nothing is read or created from here on: the tool ends without a trace.
        QApplication::beep();
        ShowBox(QString::fromUtf8(kNoArguments), uishared::BoxIcon::Warning);
        startup.endRequested = true;
        return startup;
    }
    // Without a notification area a hidden window could never be reached again.
    const bool keepHidden = ui_->CBox_Tray->isChecked() && TrayAvailable();
    for (const QString& argument : arguments) {
        // Any argument that IsNoParam accepts shows the window, unless the window is to stay
        // hidden in the tray.
        if (IsNoParam(argument) && !keepHidden) startup.shown = true;
    }
    // Without a notification area the window is shown, whatever the arguments ask.
    if (!startup.shown && !TrayAvailable()) startup.shown = true;
    if (startup.shown) show();
    ReadDatabaseListFile();
    return startup;
}

void TFrmsql::LoadSettings() {
    // The window's design place and size and the list's design widths; every other value
    // defaults to off or empty.
    SqlToolSettings defaults;
    // CurrentSettings reads the header, which the constructor has just set to the design widths.
    defaults.columns = CurrentSettings().columns;
    defaults.height = designSize_.height();
    defaults.width = designSize_.width();
    // loaded_ is kept because TypedPassword combines the field's text with the stored password
    // read here.
    loaded_ = LoadSqlToolSettings(services_.store, defaults);
    ApplySettings(loaded_);
}

void TFrmsql::SaveSettings() {
    // A failed save is only written to stderr, so neither a page change nor a close stops on it.
    if (Status saved = SaveSqlToolSettings(services_.store, CurrentSettings()); !saved) {
        std::fprintf(stderr, "hxopt: the settings could not be saved (%d)\n", saved.error());
    }
}

common::StoredSecret TFrmsql::TypedPassword() const {
    return common::EditedSecret(loaded_.password, ui_->MaskEdit_pass->text().toStdString());
}

SqlToolSettings TFrmsql::CurrentSettings() const {
    SqlToolSettings s = loaded_;
    for (int i = 0; i < 4; ++i)
        s.columns[i] = ui_->LView1->header()->sectionSize(i);
    const uishared::look::WindowBounds bounds = uishared::look::CaptureWindowBounds(*this);
    s.top = bounds.top;
    s.left = bounds.left;
    s.height = bounds.height;
    s.width = bounds.width;
    s.login = ui_->Edit_user->text().toStdString();
    s.password = TypedPassword();
    s.client = ui_->Edit_isql->text().toStdString();
    // A refused customer name is never stored; the last accepted one is.
    const std::string customer = ui_->Edit_kokyuku->text().toStdString();
    s.customer = HasControlCharacter(customer) ? acceptedCustomer_.toStdString() : customer;
    s.scheduleOn = ui_->CheckBox10->isChecked();
    s.hourPosition = ui_->EdtH->value();
    s.minutePosition = ui_->EdtM->value();
    // The fields take no typing, so what they show is the time that runs.
    s.hourText = std::to_string(s.hourPosition);
    s.minuteText = ui_->EdtM->text().toStdString();
    s.everyDay = ui_->RButton_day->isChecked();
    s.weekly = ui_->RButton_week->isChecked();
    const QCheckBox* days[] = {ui_->CBox26, ui_->CBox27, ui_->CBox28, ui_->CBox29,
                               ui_->CBox30, ui_->CBox31, ui_->CBox32};
    for (int i = 0; i < 7; ++i)
        s.weekdays[i] = days[i]->isChecked();
    s.startHidden = ui_->CBox_Tray->isChecked();
    return s;
}

void TFrmsql::ApplySettings(const SqlToolSettings& s) {
    for (int i = 0; i < 4; ++i)
        ui_->LView1->header()->resizeSection(i, s.columns[i]);
    // The pages are laid out for the design size and the border is fixed: a smaller stored
    // size would cut them for good.
    uishared::look::ApplyWindowBounds(*this, {s.left, s.top, std::max(s.width, designSize_.width()),
                                              std::max(s.height, designSize_.height())});
    ui_->Edit_user->setText(Q(s.login));
    ui_->MaskEdit_pass->setText(Q(s.password.plain()));
    // An unreadable stored password shows as empty, with a hint to type it again.
    ui_->MaskEdit_pass->setPlaceholderText(
        s.password.readable() ? QString()
                              : QStringLiteral("復号できません。入力し直してください。"));
    ui_->Edit_isql->setText(Q(s.client));
    ui_->Edit_kokyuku->setText(Q(s.customer));
    // The loaded customer name is the fallback that CurrentSettings stores while the field holds a
    // refused one.
    acceptedCustomer_ = Q(s.customer);
    ui_->CheckBox10->setChecked(s.scheduleOn);
    ui_->EdtH->setValue(s.hourPosition);
    ui_->EdtM->setValue(s.minutePosition);
    // Both choices may be off (nothing stored), which exclusive radio buttons cannot show.
    ui_->RButton_day->setAutoExclusive(false);
    ui_->RButton_week->setAutoExclusive(false);
    ui_->RButton_day->setChecked(s.everyDay);
    ui_->RButton_week->setChecked(s.weekly);
    // Exclusivity is turned back on for the user's own clicks.
    ui_->RButton_day->setAutoExclusive(true);
    ui_->RButton_week->setAutoExclusive(true);
    QCheckBox* days[] = {ui_->CBox26, ui_->CBox27, ui_->CBox28, ui_->CBox29,
                         ui_->CBox30, ui_->CBox31, ui_->CBox32};
    for (int i = 0; i < 7; ++i)
        days[i]->setChecked(s.weekdays[i]);
    ui_->CBox_Tray->setChecked(s.startHidden);
}

void TFrmsql::closeEvent(QCloseEvent* event) {
    if (busy_) {
        // The client is interrupted and no further entry runs; the close follows the run.
        closeAfterRun_ = true;
        Action_DB_AboutExecute();
        event->ignore();
        return;
    }
    // FormClose runs on the first close only. A failed list write refuses the close, unless the
    // session is ending, when the window goes anyway.
    if (!closedOnce_ && !FormClose() && !sessionEnding_) {
        event->ignore();
        return;
    }
    closedOnce_ = true;
    event->accept();
    // The tray icon is hidden, and the closed callback ends the event loop, since the last window
    // closing does not.
    tray_->SetVisible(false);
    if (services_.closed) services_.closed();
}

bool TFrmsql::FormClose() {
    SaveSettings();
    // A list that was never read is not written, so the file on disk stays as it was.
    if (listFile_ == ListFile::NotRead) return true;
    if (Status written = WriteDatabaseListFile(); !written) {
        const QString text =
            QStringLiteral("データベースリストファイルを保存できませんでした。\n%1\n%2")
                .arg(QFile::decodeName(DatabaseListFile().c_str()),
                     QString::fromStdString(platform::ErrorText(written.error())));
        // A box would wait for an answer while the session ends, so the text goes to stderr
        // instead.
        if (sessionEnding_) {
            std::fprintf(stderr, "hxopt: %s\n", text.toLocal8Bit().constData());
        } else {
            ShowBox(text, uishared::BoxIcon::Error);
        }
        return false;
    }
    return true;
}

void TFrmsql::CloseForSessionEnd() {
    // Set before close() so that closeEvent accepts even if the list write fails.
    sessionEnding_ = true;
    close();
}

void TFrmsql::Action_ExitExecute() {
    close();
}

void TFrmsql::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && TrayAvailable()) {
        // After the minimising is done: hiding inside it would be undone by the window system.
        QTimer::singleShot(0, this, &TFrmsql::MinimizeToTray);
    }
}

void TFrmsql::MinimizeToTray() {
    // The tray may be gone by the time the timer fires; the window then stays minimised in the
    // usual way.
    if (!TrayAvailable()) {
        showMinimized();
        return;
    }
    // The minimised state is cleared before hiding, so ShowFromTray brings back a normal window.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    hide();
}

void TFrmsql::ShowFromTray() {
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void TFrmsql::Action_open_isqlExecute() {
    uishared::FileRequest request;
    request.owner = this;
    request.filter = QStringLiteral("sqlcmd (sqlcmd);;isql.exe (isql.exe)");
    const QStringList chosen = services_.dialogs.ChooseOpenFiles(request);
    // Only the first chosen file is taken, and a cancel leaves the field as it was.
    if (!chosen.isEmpty()) ui_->Edit_isql->setText(chosen.front());
}

void TFrmsql::Help2Click() {
    // The help file is looked for in the program's folder.
    uishared::DesktopHelpService help(services_.dialogs,
                                      services_.programFolder + QLatin1String(kHelpFileName),
                                      services_.openUrl);
    help.ShowHelp(this);
}

void TFrmsql::About1Click() {
    // Unreadable figures show as 0 KB rather than keep the dialog from opening.
    platform::MemoryStatus memory;
    // An injected memory reader wins; otherwise the system is read, and if that fails the zeros
    // stay.
    if (services_.memory) {
        memory = services_.memory();
    } else if (auto read = platform::SystemMemory(); read.ok()) {
        memory = *read;
    }
    auto openUrl = services_.openUrl;
    if (!openUrl) {
        // Without an injected opener, the desktop opener is used with this window as owner.
        openUrl = [this](const QUrl& url) {
            return uishared::OpenWithDesktop(services_.dialogs, this, url);
        };
    }
    TAboutBox box(this, services_.store, memory, openUrl);
    // Placed 75 pixels right of and 50 pixels below the window's outer corner.
    box.move(frameGeometry().left() + 75, frameGeometry().top() + 50);
    services_.dialogs.RunModal(box);
}

void TFrmsql::ShowBox(const QString& text, uishared::BoxIcon icon, int widthDivisor) {
    uishared::BoxRequest request;
    request.owner = this;
    request.text = text;
    request.icon = icon;
    // A single Yes button, which is also the default.
    request.buttons = {uishared::BoxButton::Yes};
    request.defaultButton = uishared::BoxButton::Yes;
    const QRect frame = frameGeometry();
    // The box's left edge goes a widthDivisor-th of the way across the frame and its top a third
    // of the way down. A 600 by 450 frame at (100, 50) with divisor 3 puts the box at (300, 200).
    request.position =
        QPoint(frame.left() + frame.width() / widthDivisor, frame.top() + frame.height() / 3);
    services_.dialogs.ShowBox(request);
}

}  // namespace hx::sqltool
