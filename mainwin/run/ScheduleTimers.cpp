#include "mainwin/run/ScheduleTimers.h"

#include "common/settings/DecimalText.h"
#include "common/settings/ScheduleSettings.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/FormLook.h"
#include "mainwin/run/ScheduleReport.h"

namespace hx::mainwin::run {

namespace {

constexpr int kMinute = 60'000;
constexpr int kSecond = 1'000;

}  // namespace

ScheduleTimers::ScheduleTimers(ScheduleWindow& window, const common::SettingsStore& store,
                               std::function<QDateTime()> localNow)
    : w_(window), store_(store), localNow_(std::move(localNow)) {
    QObject::connect(&Timer1, &QTimer::timeout, &Timer1, [this] { IntervalTick(); });
    QObject::connect(&TimClock, &QTimer::timeout, &TimClock, [this] { ClockTick(); });
    w_.ShowClock(ClockText(Now().time()));
    TimClock.start(kSecond);
}

QDateTime ScheduleTimers::Now() const {
    return localNow_ ? localNow_() : QDateTime::currentDateTime();
}

void ScheduleTimers::Arm() {
    const QString text = QString::fromStdString(store_.ReadText(common::schedule::kTimeCnt, "10"));
    const std::optional<std::int32_t> minutes = common::ParseDecimalInt32(text.toStdString());
    if (!minutes) {
        w_.WarnBeep();
        w_.ShowMessage(QStringLiteral("設定時間が正しくありません!(例)1～9999"));
        return;
    }
    if (*minutes <= 0) return;
    intervalMinuteCount_ = 1;
    w_.SetArmedCommands(true);
    // Qt's interval 0 is no stop (it fires on every idle pass): the timer starts at the minute.
    Timer1.start(kMinute);
}

void ScheduleTimers::Disarm() {
    Timer1.stop();
    w_.EnableLists();
    w_.SetArmedCommands(false);
}

std::optional<std::int32_t> ScheduleTimers::ReadInterval(bool fromTick) {
    const QString text = QString::fromStdString(store_.ReadText(common::schedule::kTimeCnt, "10"));
    std::optional<std::int32_t> minutes = common::ParseDecimalInt32(text.toStdString());
    if (minutes) {
        if (fromTick) reportedBadInterval_.reset();
        return minutes;
    }
    if (fromTick) {
        if (reportedBadInterval_ == text) return std::nullopt;
        reportedBadInterval_ = text;
    }
    w_.ShowError(
        QStringLiteral("自動更新の設定時間 '%1' は有効な整数値ではありません。").arg(text));
    return std::nullopt;
}

void ScheduleTimers::Report() {
    const std::optional<std::int32_t> minutes = ReadInterval(false);
    if (!minutes) return;
    ScheduleReportInput input;
    // The timer tells, not the update-now command: the window's activation enables that again
    // while the schedule stays armed.
    input.intervalArmed = Timer1.isActive();
    input.interval = *minutes;
    input.minuteCount = intervalMinuteCount_;
    input.clockRunOn = store_.ReadBool(common::schedule::kAccTime, false);
    input.days = ReadScheduleDays(store_);
    input.clockRunTime = w_.ClockRun().time;
    w_.AddResultLines(ScheduleReportLines(input));
}

void ScheduleTimers::IntervalTick() {
    const std::optional<std::int32_t> minutes = ReadInterval(true);
    const bool single = store_.ReadBool(common::schedule::kRBTnow, true);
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
    w_.ShowClock(shown);
    const ClockRunSetting setting = w_.ClockRun();
    if (!setting.enabled) return;
    // As text: only the clock's own form matches ("9:05", never "09:05" or "9:5").
    if (setting.time != shown) {
        w_.SetClockRunFired(false);
        return;
    }
    if (w_.ClockRunFired()) return;
    w_.SetClockRunFired(true);  // the minute counts as handled, whether a run starts or not
    if (!ReadScheduleDays(store_).Matches(now.date().dayOfWeek())) return;
    StartTimerRun(!w_.ClockRunForShownPattern());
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
