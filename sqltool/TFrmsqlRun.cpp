// The backup page's run and abort commands, the customer backup and the schedule of the
// option tool's window.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include "sqltool/LogPane.h"
#include "sqltool/TFrmsql.h"
#include "sqltool/run/CommandRunner.h"
#include "sqltool/run/DatabaseBackup.h"
#include "sqltool/run/SqlScript.h"
#include "ui_TFrmsql.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::sqltool {

void TFrmsql::SetUpRunControls() {
    // The runner is parented to the window, which deletes it; the log pane is owned through
    // logPane_. Every line the runner reports goes straight into the log.
    runner_ = new CommandRunner(this);
    logPane_ = std::make_unique<LogPane>(*ui_->M_log);
    runner_->onLines = [this](const QStringList& lines) { logPane_->Append(lines); };
    ui_->M_log->setToolTip(QStringLiteral("バックアップの実行結果が表示されます。"));
    ui_->M_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette look = ui_->M_log->palette();
    look.setColor(QPalette::Base, look.color(QPalette::Midlight));
    ui_->M_log->setPalette(look);
    // Typed digits would show a time the schedule never uses: only the arrows set it.
    for (QSpinBox* field : {ui_->EdtH, static_cast<QSpinBox*>(ui_->EdtM)}) {
        if (auto* edit = field->findChild<QLineEdit*>()) edit->setReadOnly(true);
    }
    connect(ui_->Action_DB_Backup, &QAction::triggered, this, &TFrmsql::Action_DB_BackupExecute);
    connect(ui_->Action_DB_About, &QAction::triggered, this, &TFrmsql::Action_DB_AboutExecute);
    connect(ui_->SpeedButton6, &QPushButton::clicked, this, &TFrmsql::SpeedButton6Click);
    connect(ui_->CheckBox10, &QCheckBox::toggled, this, &TFrmsql::UpdateScheduleControls);
    connect(ui_->RButton_day, &QRadioButton::toggled, this, &TFrmsql::UpdateScheduleControls);
    connect(ui_->RButton_week, &QRadioButton::toggled, this, &TFrmsql::UpdateScheduleControls);
    // The timer is owned by the window and fires once a second; each tick asks the schedule
    // whether a run is due.
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer_backup"));
    connect(timer, &QTimer::timeout, this, &TFrmsql::Timer_backupTimer);
    timer->start(1000);
}

void TFrmsql::Beep() {
    if (services_.beep) {
        services_.beep();
    } else {
        QApplication::beep();
    }
}

std::time_t TFrmsql::Now() const {
    return services_.now ? services_.now() : std::time(nullptr);
}

void TFrmsql::Action_DB_BackupExecute() {
    StartRun(false);
}

void TFrmsql::SpeedButton6Click() {
    StartRun(true);
}

void TFrmsql::Action_DB_AboutExecute() {
    (void)runner_->Abort();  // without a run there is nothing to interrupt
}

void TFrmsql::StartRun(bool customer) {
    if (busy_) return;  // one run at a time, whoever asks
    busy_ = true;
    ui_->Action_DB_Backup->setEnabled(false);
    // A customer backup keeps the log, so its lines follow those of the earlier run; a plain run
    // starts from an empty log.
    if (!customer) logPane_->Clear();
    ui_->PControl1->setCurrentWidget(ui_->TabSheet1);

    // The run works on the list as it stands now; edits during the run count from the next.
    const DatabaseList entries = Entries();
    // Both the entries and the statements are taken from the view at the same moment, so
    // statements[i] belongs to entries[i].
    const std::vector<std::string> statements =
        customer ? BuildCustomerBackupStatements([this] { return Now(); })
                 : BuildBackupStatements();
    DatabaseBackupRequest request;
    for (std::size_t i = 0; i < entries.size(); ++i)
        request.items.push_back({statements[i], entries[i].checked});
    request.startEndLines = !customer;
    request.client = ui_->Edit_isql->text();
    request.login = ui_->Edit_user->text();
    request.password = ui_->MaskEdit_pass->text();
    request.passwordUnreadable = !TypedPassword().readable();
    request.scriptPath = services_.dataFolder + kScriptFileName;
    DatabaseBackupHooks hooks;
    hooks.log = [this](const QString& line) { logPane_->Append(line); };
    hooks.now = [this] { return Now(); };
    // A close during the run sets closeAfterRun_, and this hook lets the run see that it should
    // stop.
    hooks.stopRequested = [this] { return closeAfterRun_; };
    const DatabaseBackupResult result = RunDatabaseBackup(request, *runner_, hooks);

    busy_ = false;
    ui_->Action_DB_Backup->setEnabled(true);
    // A missing client gives two beeps: one with this box and the common one after it.
    if (result.outcome == RunOutcome::ClientMissing) {
        Beep();
        ShowBox(QString::fromUtf8(kClientMissing), uishared::BoxIcon::Question);
    }
    Beep();
    // No failure box is shown when a close is pending, so the window closes without waiting for a
    // click.
    if (result.outcome == RunOutcome::Failed && !closeAfterRun_)
        ShowBox(result.failure, uishared::BoxIcon::Error);
    if (closeAfterRun_) {
        // The flag is cleared before close() so it does not carry over into the close that
        // follows.
        closeAfterRun_ = false;
        close();
    }
}

void TFrmsql::Timer_backupTimer() {
    const ScheduleTime set{ui_->CheckBox10->isChecked(), ui_->EdtH->value(), ui_->EdtM->value()};
    // The day choice counts as stored: it acts once the settings are saved.
    auto storedDays = [this] {
        // The stored settings are read on every tick, once a second, so saved day choices apply
        // from the next tick.
        const SqlToolSettings stored = LoadSqlToolSettings(services_.store, loaded_);
        return DayChoice{stored.everyDay, stored.weekdays};
    };
    // Tick decides whether the set time has come; StartRun itself ignores the request while a run
    // is busy.
    if (schedule_.Tick(Now(), set, storedDays)) StartRun(false);
}

void TFrmsql::UpdateScheduleControls() {
    const bool on = ui_->CheckBox10->isChecked();
    // The weekday boxes are enabled only when the schedule is on and weekly is chosen.
    const bool weekly = on && ui_->RButton_week->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui_->EdtH, ui_->EdtM, ui_->Label13, ui_->Label14, ui_->RButton_day, ui_->RButton_week})
        control->setEnabled(on);
    for (QWidget* day :
         std::initializer_list<QWidget*>{ui_->CBox26, ui_->CBox27, ui_->CBox28, ui_->CBox29,
                                         ui_->CBox30, ui_->CBox31, ui_->CBox32})
        day->setEnabled(weekly);
}

}  // namespace hx::sqltool
