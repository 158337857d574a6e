#pragma once

#include <QDateTime>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "mainwin/run/ScheduleWindow.h"

namespace hx::common {
class SettingsStore;
}

namespace hx::mainwin::run {

// The two timers that start backup runs on their own: the interval schedule (`Timer1`, armed
// and disarmed by its commands, one tick a minute) and the time-of-day run (`TimClock`, one
// tick a second from the window's creation, which also shows the clock in the fourth status
// panel). Each of them starts a run only when no work is busy, whoever started that work, so
// the engine is never entered twice; the latch keeps them apart besides. The ticks are public
// so that a test steps minutes and days through the injected clock without waiting.
class ScheduleTimers {
public:
    // `localNow` gives the local date and time; empty: the system clock. The window wires
    // its commands to Arm, Disarm and Report.
    ScheduleTimers(ScheduleWindow& window, const common::SettingsStore& store,
                   std::function<QDateTime()> localNow);

    // `Action_jidou_koushin`: starts counting minutes towards `TimeCnt`.
    void Arm();
    // `Action_jidou_koushin_kaijyo`: stops the interval schedule; the lists and the commands
    // it disabled are usable again.
    void Disarm();
    // `Action_timer_kakunin`: the schedule written into the result pane.
    void Report();
    // A tick of `Timer1`: one minute more; the run once the count reaches `TimeCnt`.
    void IntervalTick();
    // A tick of `TimClock`: the clock panel, and the time-of-day run at the set minute.
    void ClockTick();
    // The window closes: nothing starts any more.
    void Stop();

    const QTimer& IntervalTimer() const { return Timer1; }
    const QTimer& ClockTimer() const { return TimClock; }
    std::int32_t IntervalMinuteCount() const { return intervalMinuteCount_; }

private:
    QDateTime Now() const;
    // `TimeCnt` as a number; a value that is no decimal integer is reported (once for the
    // ticks, which come every minute) and gives nothing.
    std::optional<std::int32_t> ReadInterval(bool fromTick);
    // A run for a timer, unless work is busy or the other timer's run is going on.
    void StartTimerRun(bool continuous);

    ScheduleWindow& w_;
    const common::SettingsStore& store_;
    std::function<QDateTime()> localNow_;
    QTimer Timer1;
    QTimer TimClock;
    std::int32_t intervalMinuteCount_ = 0;
    bool TimerRunLatch = false;
    std::optional<QString> reportedBadInterval_;  // the bad `TimeCnt` a tick reported last
};

}  // namespace hx::mainwin::run
