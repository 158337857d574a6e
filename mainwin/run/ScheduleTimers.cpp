#include "mainwin/run/ScheduleTimers.h"

#include <QAction>
#include <QLabel>
#include <QTreeWidget>

#include "common/settings/DecimalText.h"
#include "common/settings/ScheduleSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/FormLook.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/run/ScheduleReport.h"
#include "ui_TFrmMain.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::run {

namespace {

constexpr int kMinute = 60'000;
constexpr int kSecond = 1'000;

}  // namespace

ScheduleTimers::ScheduleTimers(TFrmMain& window, std::function<QDateTime()> localNow)
    : w_(window), localNow_(std::move(localNow)) {
    Ui::TFrmMain& ui = w_.ui();
    QObject::connect(ui.Action_jidou_koushin, &QAction::triggered, &Timer1, [this] { Arm(); });
    QObject::connect(ui.Action_jidou_koushin_kaijyo, &QAction::triggered, &Timer1,
                     [this] { Disarm(); });
    QObject::connect(ui.Action_timer_kakunin, &QAction::triggered, &Timer1, [this] { Report(); });
    QObject::connect(&Timer1, &QTimer::timeout, &Timer1, [this] { IntervalTick(); });
    QObject::connect(&TimClock, &QTimer::timeout, &TimClock, [this] { ClockTick(); });
    w_.StatusPanel(3).setText(ClockText(Now().time()));
    TimClock.start(kSecond);
}

QDateTime ScheduleTimers::Now() const {
    return localNow_ ? localNow_() : QDateTime::currentDateTime();
}

void ScheduleTimers::Arm() {
    const QString text =
        QString::fromStdString(w_.Services().store.ReadText(common::schedule::kTimeCnt, "10"));
    const std::optional<std::int32_t> minutes = common::ParseDecimalInt32(text.toStdString());
    if (!minutes) {
        w_.WarnBeep();
        w_.Services().dialogs.Message(&w_,
                                      QStringLiteral("設定時間が正しくありません!(例)1～9999"));
        return;
    }
    if (*minutes <= 0) return;
    intervalMinuteCount_ = 1;
    SetArmedCommands(true);
    // Qt's interval 0 is no stop (it fires on every idle pass): the timer starts at the minute.
    Timer1.start(kMinute);
}

void ScheduleTimers::Disarm() {
    Timer1.stop();
    w_.ui().ListView_main->setEnabled(true);
    w_.ui().ListView_sub->setEnabled(true);
    SetArmedCommands(false);
}

void ScheduleTimers::SetArmedCommands(bool armed) {
    Ui::TFrmMain& ui = w_.ui();
    for (QAction* action : {ui.Action_option, ui.Action_backup_wiz, ui.Action_pat_new,
                            ui.Action_pat_kizon, ui.Action_koushin, ui.Action_jidou_koushin,
                            ui.Action_koushin_renzoku, ui.Action_deltool}) {
        action->setEnabled(!armed);
    }
    ui.Action_jidou_koushin_kaijyo->setEnabled(armed);
}

std::optional<std::int32_t> ScheduleTimers::ReadInterval(bool fromTick) {
    const QString text =
        QString::fromStdString(w_.Services().store.ReadText(common::schedule::kTimeCnt, "10"));
    std::optional<std::int32_t> minutes = common::ParseDecimalInt32(text.toStdString());
    if (minutes) {
        if (fromTick) reportedBadInterval_.reset();
        return minutes;
    }
    if (fromTick) {
        if (reportedBadInterval_ == text) return std::nullopt;
        reportedBadInterval_ = text;
    }
    uishared::BoxRequest box;
    box.owner = &w_;
    box.icon = uishared::BoxIcon::Error;
    box.text = QStringLiteral("自動更新の設定時間 '%1' は有効な整数値ではありません。").arg(text);
    w_.Services().dialogs.ShowBox(box);
    return std::nullopt;
}

void ScheduleTimers::Report() {
    const std::optional<std::int32_t> minutes = ReadInterval(false);
    if (!minutes) return;
    const common::SettingsStore& store = w_.Services().store;
    ScheduleReportInput input;
    // The timer tells, not the update-now command: the window's activation enables that again
    // while the schedule stays armed.
    input.intervalArmed = Timer1.isActive();
    input.interval = *minutes;
    input.minuteCount = intervalMinuteCount_;
    input.clockRunOn = store.ReadBool(common::schedule::kAccTime, false);
    input.days = ReadScheduleDays(store);
    input.clockRunTime = w_.State().ClockRunTime;
    for (const QString& line : ScheduleReportLines(input)) {
        w_.Host().AddResultLine(line.toStdString());
    }
    w_.Host().FlushDisplay();
}

void ScheduleTimers::IntervalTick() {
    const std::optional<std::int32_t> minutes = ReadInterval(true);
    const bool single = w_.Services().store.ReadBool(common::schedule::kRBTnow, true);
    if (!minutes) return;
    if (intervalMinuteCount_ < *minutes) {
        ++intervalMinuteCount_;
        return;
    }
    intervalMinuteCount_ = 1;
    StartTimerRun(!single);
}

void ScheduleTimers::ClockTick() {
    const QDateTime now = Now();
    const QString shown = ClockText(now.time());
    w_.StatusPanel(3).setText(shown);
    const StartupState& state = w_.State();
    if (!state.ClockRunEnabled) return;
    bool& fired = w_.Flags().ClockRunFired;
    // As text: only the clock's own form matches ("9:05", never "09:05" or "9:5").
    if (state.ClockRunTime != shown) {
        fired = false;
        return;
    }
    if (fired) return;
    fired = true;  // the minute counts as handled, whether a run starts or not
    if (!ReadScheduleDays(w_.Services().store).Matches(now.date().dayOfWeek())) return;
    StartTimerRun(!w_.ReadClockRunMode());
}

void ScheduleTimers::StartTimerRun(bool continuous) {
    // Work started by a command, the start-up or the restore holds the gate as well: the run
    // that falls due now is skipped, as the latch skips it inside a timer's own run.
    if (TimerRunLatch || w_.RunBusy()) return;
    TimerRunLatch = true;
    struct Unlatch {
        bool& latch;
        ~Unlatch() { latch = false; }
    } unlatch{TimerRunLatch};
    w_.RunBackup(continuous);
}

void ScheduleTimers::Stop() {
    Timer1.stop();
    TimClock.stop();
}

}  // namespace hx::mainwin::run
