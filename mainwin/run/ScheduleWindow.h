#pragma once

#include <QString>
#include <QStringList>

namespace hx::mainwin::run {

// The time-of-day run as the options set it; `time` in the clock's own form ("9:05").
struct ClockRunSetting {
    bool enabled = false;
    QString time;
};

// What the schedule timers reach of the window; the window implements it in its run adapter.
class ScheduleWindow {
public:
    virtual ~ScheduleWindow() = default;
    // Armed: the commands that change the pattern or start a run are disabled and the disarm
    // command is enabled; disarmed: the other way round.
    virtual void SetArmedCommands(bool armed) = 0;
    // The source and destination lists take input again.
    virtual void EnableLists() = 0;
    // The fourth status panel.
    virtual void ShowClock(const QString& text) = 0;
    virtual void WarnBeep() = 0;
    // A plain message box owned by the window.
    virtual void ShowMessage(const QString& text) = 0;
    // An error box owned by the window.
    virtual void ShowError(const QString& text) = 0;
    // Lines at the end of the result pane, shown at once.
    virtual void AddResultLines(const QStringList& lines) = 0;
    virtual ClockRunSetting ClockRun() const = 0;
    // Whether the time-of-day run is for the shown pattern (true) or the pattern list.
    virtual bool ClockRunForShownPattern() const = 0;
    // The time-of-day run's minute has been handled; the window's creation clears it.
    virtual bool ClockRunFired() const = 0;
    virtual void SetClockRunFired(bool fired) = 0;
    // A run, a restore or a decryption is at work, whoever started it.
    virtual bool RunBusy() const = 0;
    virtual void RunBackup(bool continuous) = 0;
};

}  // namespace hx::mainwin::run
