// The interval schedule and the time-of-day run, stepped through an injected clock.
#include "mainwin/run/ScheduleTimers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <map>

#include "mainwin/CommandLine.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin::run {
namespace {

// kMonday falls on a Monday, and kSunday is the day before it.
const QDate kMonday(2026, 3, 2);
const QDate kSunday(2026, 3, 1);
// This box is shown when arming finds a TimeCnt that cannot be read as a number.
const QString kBadTime = QStringLiteral("設定時間が正しくありません!(例)1～9999");

struct ScheduleTimersTest : test::MainWindowFixture {
    std::unique_ptr<TFrmMain> window;

    // Each test starts at 10:00 on the Monday, on the fixture's clock, which the schedule reads.
    void SetUp() override { clock = QDateTime(kMonday, QTime(10, 0)); }

    void Setting(std::string_view name, const char* value) {
        ASSERT_TRUE(store.WriteText("Settings", name, value).ok());
    }
    // Builds and starts a window, then shows a pattern with one source and one destination and
    // marks it saved, so the run commands can turn on.
    void Open() {
        window = MakeWindow();
        window->StartUp(CommandLine{});
        // A pattern with something to run: without a source the run commands stay off.
        common::Pattern pattern;
        pattern.sources.emplace_back().path = "/data/";
        pattern.destinations.emplace_back().path = "/backup";
        window->ShowPattern(pattern);
        window->MarkPatternSaved();
        window->UpdateRunActions();
    }
    ScheduleTimers& Schedule() { return window->Schedule(); }
    Ui::TFrmMain& Ui() { return window->ui(); }
    // The minutes of `count` interval ticks; the ticks at which a run started.
    std::vector<int> Minutes(int count) {
        std::vector<int> at;
        for (int minute = 1; minute <= count; ++minute) {
            clock = clock.addSecs(60);
            const std::size_t before = runs.size();
            Schedule().IntervalTick();
            // A tick that grew the fixture's run list started a run, and its 1-based minute is
            // recorded.
            if (runs.size() > before) at.push_back(minute);
        }
        return at;
    }
    // Clock ticks, one a second, up to and including `last`.
    void ClockTicksUntil(const QDateTime& last) {
        // The loop includes `last`, so ticks from 9:04:58 up to 64 seconds later cover the whole
        // of 9:05.
        for (; clock <= last; clock = clock.addSecs(1))
            Schedule().ClockTick();
    }
    // Splits the result pane's plain text into lines.
    QStringList PaneLines() { return window->ui().RichEdit1->toPlainText().split(QChar('\n')); }
};

TEST_F(ScheduleTimersTest, IntervalRunsEveryTimeCntMinutesSingleOrContinuous) {
    Setting("TimeCnt", "10");
    for (bool single : {true, false}) {
        SCOPED_TRACE(single ? "RBTnow on" : "RBTnow off");
        Setting("RBTnow", single ? "1" : "0");
        runs.clear();
        clock = QDateTime(kMonday, QTime(10, 0));
        Open();
        // Arming starts a one-minute timer with the count at 1, so the report right after says 10
        // − 1 = 9 minutes left.
        Ui().Action_jidou_koushin->trigger();
        EXPECT_TRUE(Schedule().IntervalTimer().isActive());
        EXPECT_EQ(Schedule().IntervalTimer().interval(), 60'000);
        Ui().Action_timer_kakunin->trigger();
        EXPECT_TRUE(PaneLines().contains("【自動更新設定】 あと 9 分でバックアップが始まります。"));

        // From 1, the count reaches 10 after nine ticks and falls due on the tenth; it then
        // restarts at 1, so 25 minutes give runs at minutes 10 and 20.
        EXPECT_EQ(Minutes(25), (std::vector<int>{10, 20}));
        // RBTnow on asks for a single run, and off for a continuous one.
        EXPECT_EQ(runs, (std::vector<bool>{!single, !single}));
        EXPECT_EQ(clock.time(), QTime(10, 25));
    }
}

TEST_F(ScheduleTimersTest, AnIntervalFallingDueDuringBusyWorkStartsNothingAndCountsAgain) {
    Setting("TimeCnt", "3");
    Open();
    Ui().Action_jidou_koushin->trigger();
    // The run the third minute starts lasts four minutes; the timer keeps ticking inside it.
    duringRun = [this](TFrmMain&) {
        // Only the first run ticks; the run started later in this test returns at once.
        if (runs.size() == 1) Minutes(4);
    };
    EXPECT_EQ(Minutes(3), std::vector<int>{3});
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(Schedule().IntervalMinuteCount(), 2);  // due at the inner third minute, then 1
    // From 2, the count reaches 3 on the next tick and falls due on the second.
    EXPECT_EQ(Minutes(2), std::vector<int>{2});

    // A run started by a command, or a restore: the window's work is busy.
    runBusy = true;
    // With TimeCnt 3 the count falls due at ticks 3 and 6, starts nothing either time and goes
    // back to 1 each time, which is where it ends.
    EXPECT_TRUE(Minutes(6).empty());
    EXPECT_EQ(Schedule().IntervalMinuteCount(), 1);
    runBusy = false;
    // With the work free again, the count from 1 falls due three ticks later.
    EXPECT_EQ(Minutes(3), std::vector<int>{3});
}

TEST_F(ScheduleTimersTest, ArmAndDisarmSetTheCommandsAndReArmingCountsFromOne) {
    Setting("TimeCnt", "10");
    Open();
    // Arming turns these commands off and disarming turns them back on; the disarm command always
    // takes the opposite state.
    std::vector<QAction*> locked = {Ui().Action_option,          Ui().Action_backup_wiz,
                                    Ui().Action_pat_new,         Ui().Action_pat_kizon,
                                    Ui().Action_koushin,         Ui().Action_jidou_koushin,
                                    Ui().Action_koushin_renzoku, Ui().Action_deltool};
    auto enabled = [&](bool on) {
        for (QAction* action : locked)
            EXPECT_EQ(action->isEnabled(), on) << action->objectName().toStdString();
        EXPECT_EQ(Ui().Action_jidou_koushin_kaijyo->isEnabled(), !on);
    };
    enabled(true);
    Ui().Action_jidou_koushin->trigger();
    enabled(false);

    // Five ticks after arming take the count from 1 to 6, short of 10.
    EXPECT_TRUE(Minutes(5).empty());
    // The activation may enable the arm command again while armed.
    Ui().Action_jidou_koushin->setEnabled(true);
    // Arming again while armed puts the count back to 1 rather than keeping the 6.
    Ui().Action_jidou_koushin->trigger();
    EXPECT_EQ(Schedule().IntervalMinuteCount(), 1);
    // From 1 again, a run needs the full ten ticks.
    EXPECT_EQ(Minutes(10), std::vector<int>{10});

    // Disabled by hand to show that disarming enables both lists.
    Ui().ListView_main->setEnabled(false);
    Ui().ListView_sub->setEnabled(false);
    Ui().Action_jidou_koushin_kaijyo->trigger();
    enabled(true);
    EXPECT_TRUE(Ui().ListView_main->isEnabled());
    EXPECT_TRUE(Ui().ListView_sub->isEnabled());
    EXPECT_FALSE(Schedule().IntervalTimer().isActive());
    // A stopped timer, not one at interval 0, which would tick at every idle pass.
    const std::int32_t counted = Schedule().IntervalMinuteCount();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // Idle passes neither count nor run: the single run is still the one from before.
    EXPECT_EQ(Schedule().IntervalMinuteCount(), counted);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(ScheduleTimersTest, ArmingRefusesATimeCntThatIsNoPositiveInteger) {
    // Text that is not a whole number (letters, empty, a leading space, trailing letters, one too
    // large to read) gets the box; 0 and -5 read as numbers and are refused without one. In every
    // case arming leaves the commands as they were.
    const struct {
        const char* text;
        bool message;
    } cases[] = {{"abc", true},         {"", true},   {" 10", true}, {"10abc", true},
                 {"99999999999", true}, {"0", false}, {"-5", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Setting("TimeCnt", c.text);
        dialogs.boxes.clear();
        Open();
        Ui().Action_jidou_koushin->trigger();
        EXPECT_FALSE(Schedule().IntervalTimer().isActive());
        EXPECT_TRUE(Ui().Action_koushin->isEnabled());
        EXPECT_FALSE(Ui().Action_jidou_koushin_kaijyo->isEnabled());
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList{kBadTime} : QStringList{});
        if (c.message) {
            // The refusal box carries no icon.
            EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::None);
        }
    }
}

TEST_F(ScheduleTimersTest, ATimeCntSpoiledWhileArmedIsReportedOnceAndCountsNothing) {
    Setting("TimeCnt", "2");
    Open();
    Ui().Action_jidou_koushin->trigger();
    // Spoiled in the store after arming; the ticks that follow read it afresh.
    Setting("TimeCnt", "abc");
    EXPECT_TRUE(Minutes(5).empty());
    // Five ticks show one box, which names the bad value and has an error icon, and the count
    // stays at 1.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.contains("'abc'"));
    EXPECT_EQ(dialogs.boxes[0].icon, uishared::BoxIcon::Error);
    EXPECT_EQ(Schedule().IntervalMinuteCount(), 1);

    Ui().Action_timer_kakunin->trigger();  // asked for: the box again, and no line
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    // The box takes the place of the report, so the pane stays empty.
    EXPECT_TRUE(Ui().RichEdit1->toPlainText().isEmpty());

    Setting("TimeCnt", "10x");
    EXPECT_TRUE(Minutes(3).empty());
    // A different bad value is reported anew.
    ASSERT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_TRUE(dialogs.boxes[2].text.contains("'10x'"));

    Setting("TimeCnt", "2");
    // With a good value again, the count, still at 1, goes to 2 and falls due on the second tick;
    // the timer never stopped.
    EXPECT_EQ(Minutes(2), std::vector<int>{2});
    EXPECT_TRUE(Schedule().IntervalTimer().isActive());
}

TEST_F(ScheduleTimersTest, TheReportTellsTheTimerNotTheUpdateCommand) {
    Setting("TimeCnt", "10");
    Setting("AccTime", "1");
    Setting("RegH", "9");
    Setting("RegM", "05");
    Setting("Mon", "1");
    Setting("Fri", "1");
    Open();
    Ui().Action_jidou_koushin->trigger();
    // Three ticks take the count from 1 to 4, so the report says 10 − 4 = 6 minutes left.
    Minutes(3);
    // The activation enables update now again while the schedule stays armed.
    Ui().Action_koushin->setEnabled(true);
    Ui().Action_timer_kakunin->trigger();
    // The same separator: ※ around 62 dashes.
    const QString S = QStringLiteral("※") + QString(62, '-') + QStringLiteral("※");
    // The time-of-day line lists the days set to 1 and shows the hour and minute joined as 9:05.
    EXPECT_EQ(PaneLines(),
              (QStringList{
                  S, "【自動更新設定】 10 分毎にバックアップが実行されるように設定されています。",
                  "【自動更新設定】 あと 6 分でバックアップが始まります。", S,
                  "【指定した時刻にバックアップ設定】 毎週 月曜日 金曜日 "
                  "9:05にバックアップが実行されます。",
                  S}));
}

TEST_F(ScheduleTimersTest, TimeOfDayRunsOnceInTheSetMinuteOnTheSetDays) {
    struct Case {
        const char* name;
        std::map<std::string, const char*> settings;  // over the base below
        QDate day;
        QTime from;              // 65 ticks from here
        QTime intervalRunUntil;  // valid: an interval run starts first and lasts until then
        std::vector<bool> clockRuns;
    };
    // Two seconds before the set minute; 65 ticks reach 9:06:02 and pass through all sixty seconds
    // of 9:05.
    const QTime nineFour(9, 4, 58);
    // In the base settings, every day at 9:05 with RBTnow2 on gives one single run within the
    // minute, and RBTnow2 off gives one continuous run. An hour stored as 09 or a minute stored as
    // 5 starts nothing, and so does 0:00, even as the clock crosses midnight. A day text other
    // than 0 turns the day on, a text that is no number leaves it off, and with no day on or
    // AccTime off nothing runs.
    const Case cases[] = {
        {"9:05 every day", {}, kMonday, nineFour, {}, {false}},
        {"RBTnow2 off: the pattern list", {{"RBTnow2", "0"}}, kMonday, nineFour, {}, {true}},
        {"hour 09", {{"RegH", "09"}}, kMonday, nineFour, {}, {}},
        {"minute 5", {{"RegM", "5"}}, kMonday, nineFour, {}, {}},
        {"defaults at 0:00", {{"RegH", "0"}, {"RegM", "0"}}, kMonday, QTime(23, 59, 58), {}, {}},
        {"Sun on a Sunday", {{"EDays", "0"}, {"Sun", "1"}}, kSunday, nineFour, {}, {false}},
        {"Sun on a Monday", {{"EDays", "0"}, {"Sun", "1"}}, kMonday, nineFour, {}, {}},
        {"Sun \"2\" on a Sunday", {{"EDays", "0"}, {"Sun", "2"}}, kSunday, nineFour, {}, {false}},
        {"Sun \"x\" on a Sunday", {{"EDays", "0"}, {"Sun", "x"}}, kSunday, nineFour, {}, {}},
        {"no day on", {{"EDays", "0"}}, kMonday, nineFour, {}, {}},
        {"AccTime off", {{"AccTime", "0"}}, kMonday, nineFour, {}, {}},
        {"the minute during an interval run",
         {{"TimeCnt", "1"}},
         kMonday,
         nineFour,
         QTime(9, 5, 20),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These are the base settings; each case overrides some of them, and then all of them are
        // written to the store.
        std::map<std::string, const char*> settings = {
            {"AccTime", "1"}, {"EDays", "1"},    {"RegH", "9"}, {"RegM", "05"},
            {"RBTnow2", "1"}, {"TimeCnt", "10"}, {"Mon", "0"},  {"Sun", "0"}};
        for (const auto& [name, value] : c.settings)
            settings[name] = value;
        for (const auto& [name, value] : settings)
            Setting(name, value);
        runs.clear();
        duringRun = nullptr;
        clock = QDateTime(c.day, c.from);
        // 64 seconds later, so ClockTicksUntil makes 65 ticks.
        const QDateTime last = clock.addSecs(64);
        Open();
        std::size_t intervalRuns = 0;
        if (c.intervalRunUntil.isValid()) {
            // The interval run keeps the clock ticking until 9:05:20, and no tick inside it starts
            // a run; since that case expects no time-of-day run, the seconds of 9:05 left after it
            // start none either.
            duringRun = [&](TFrmMain&) { ClockTicksUntil(QDateTime(c.day, c.intervalRunUntil)); };
            Ui().Action_jidou_koushin->trigger();
            // With TimeCnt 1 the count is due at the first tick, so the interval run starts
            // without the clock moving.
            Schedule().IntervalTick();
            intervalRuns = 1;
            duringRun = nullptr;
        }
        ClockTicksUntil(last);
        ASSERT_EQ(runs.size(), intervalRuns + c.clockRuns.size());
        // Only the runs after the interval run are compared with the case's time-of-day runs.
        EXPECT_EQ(std::vector<bool>(runs.begin() + intervalRuns, runs.end()), c.clockRuns);
    }
}

TEST_F(ScheduleTimersTest, TheClockPanelShowsTheTimeEverySecond) {
    clock = QDateTime(kMonday, QTime(8, 59, 59));
    Open();
    EXPECT_EQ(window->StatusPanel(3).text(), "8:59");  // from the window's creation on
    EXPECT_TRUE(Schedule().ClockTimer().isActive());
    EXPECT_EQ(Schedule().ClockTimer().interval(), 1'000);
    // The hour is shown without padding and the minutes with two digits, and the seconds are
    // dropped: 10:00:59 shows 10:00.
    const struct {
        QTime time;
        const char* shown;
    } cases[] = {{QTime(9, 5, 0), "9:05"}, {QTime(10, 0, 59), "10:00"}, {QTime(0, 7, 30), "0:07"}};
    for (const auto& c : cases) {
        clock = QDateTime(kMonday, c.time);
        Schedule().ClockTick();
        EXPECT_EQ(window->StatusPanel(3).text(), c.shown);
    }
}

TEST_F(ScheduleTimersTest, ArmedAtStartWhenAutomaticUpdateRunsThePatternList) {
    // With these three settings StartUp arms the interval schedule itself, and the update-now
    // command stays off.
    Setting("AutoBackup", "1");
    Setting("AutoPat", "0");
    Setting("RBTproNow", "1");
    Open();
    EXPECT_TRUE(Schedule().IntervalTimer().isActive());
    EXPECT_TRUE(Ui().Action_jidou_koushin_kaijyo->isEnabled());
    EXPECT_FALSE(Ui().Action_koushin->isEnabled());
}

TEST_F(ScheduleTimersTest, BothTimersStopOnceACloseGoesAhead) {
    Setting("DigChk", "0");
    Open();
    Ui().Action_jidou_koushin->trigger();
    window->show();
    // The close asks a question first; No keeps the window open and both timers running.
    dialogs.answers = {uishared::BoxButton::No};
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Schedule().IntervalTimer().isActive());
    EXPECT_TRUE(Schedule().ClockTimer().isActive());
    dialogs.answers = {uishared::BoxButton::Yes};
    // Yes lets the close go ahead, and both timers stop with it.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(Schedule().IntervalTimer().isActive());
    EXPECT_FALSE(Schedule().ClockTimer().isActive());
}

TEST_F(ScheduleTimersTest, UpdateNowRunsByTheSuccessionSettingOnTheBackupPage) {
    const struct {
        QAction* (*command)(Ui::TFrmMain&);
        const char* succession;
        bool continuous;
    } cases[] = {
        {[](Ui::TFrmMain& ui) { return ui.Action_koushin; }, "0", false},
        {[](Ui::TFrmMain& ui) { return ui.Action_koushin; }, "1", true},
        {[](Ui::TFrmMain& ui) { return ui.Action_koushin_renzoku; }, "0", true},
    };
    // Update now runs continuously when Succession is 1 and singly when it is 0; the continuous
    // command always runs continuously. Either way the window turns to TSheet1.
    for (const auto& c : cases) {
        Setting("Succession", c.succession);
        runs.clear();
        Open();
        // Starts on the last page, to show that the command switches away from it.
        Ui().PControl1->setCurrentIndex(Ui().PControl1->count() - 1);
        c.command(Ui())->trigger();
        EXPECT_EQ(runs, std::vector<bool>{c.continuous});
        EXPECT_EQ(Ui().PControl1->currentWidget(), Ui().TSheet1);
    }
}

TEST_F(ScheduleTimersTest, TheAutomaticUpdateDropDownCarriesOutTheCommandsUnderItsCaptions) {
    Open();
    QMenu* menu = nullptr;
    // Finds the toolbar button by its caption and takes its drop-down menu.
    for (QToolButton* button : Ui().TBar1->findChildren<QToolButton*>()) {
        if (button->text() == QStringLiteral("自動更新")) menu = button->menu();
    }
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* entry : menu->actions())
        captions << entry->text();
    // The third entry, which has no caption, is a separator.
    EXPECT_EQ(captions,
              (QStringList{"自動更新設定(&A)", "自動更新解除", "", "自動更新時刻確認(&C)"}));
    QList<QAction*> entries = menu->actions();
    // Disarm stays off until the first entry arms.
    EXPECT_FALSE(entries[1]->isEnabled());
    entries[0]->trigger();
    EXPECT_TRUE(entries[1]->isEnabled());
    entries[1]->trigger();
    EXPECT_FALSE(Schedule().IntervalTimer().isActive());
    entries[3]->trigger();
    EXPECT_TRUE(PaneLines().contains("【自動更新設定】現在は設定されていません"));
}

// The window as the schedule reaches it: the time-of-day run at 9:05 every day, and the runs
// it is asked for. It never reports the work busy, as a window without a gate would not.
struct FakeScheduleWindow final : ScheduleWindow {
    // Holds the flag that the schedule sets through SetClockRunFired and reads back through
    // ClockRunFired.
    bool fired = false;
    std::vector<bool> runs;
    std::function<void()> duringRun;
    void SetArmedCommands(bool) override {}
    void EnableLists() override {}
    void ShowClock(const QString&) override {}
    void WarnBeep() override {}
    void ShowMessage(const QString&) override {}
    void ShowError(const QString&) override {}
    void AddResultLines(const QStringList&) override {}
    ClockRunSetting ClockRun() const override { return {true, QStringLiteral("9:05")}; }
    bool ClockRunForShownPattern() const override { return true; }
    bool ClockRunFired() const override { return fired; }
    void SetClockRunFired(bool on) override { fired = on; }
    bool RunBusy() const override { return false; }
    // Records each run and then calls duringRun, so a test can tick the schedule from inside a
    // run.
    void RunBackup(bool continuous) override {
        runs.push_back(continuous);
        if (duringRun) duringRun();
    }
};

TEST(ScheduleTimersFakeWindowTest, NoTimerStartsARunInsideATimersRunThoughNothingSaysBusy) {
    test::TempDir dir;
    common::SettingsStore store{dir.path()};
    ASSERT_TRUE(store.WriteText("Settings", "EDays", "1").ok());
    ASSERT_TRUE(store.WriteText("Settings", "TimeCnt", "1").ok());
    for (bool clockFirst : {false, true}) {
        SCOPED_TRACE(clockFirst ? "inside the time-of-day run" : "inside an interval run");
        FakeScheduleWindow window;
        QDateTime clock(kMonday, QTime(9, 4, 59));
        // The schedule reads the time through the lambda, so moving `clock` moves the schedule's
        // time.
        ScheduleTimers schedule(window, store, [&clock] { return clock; });
        schedule.Arm();
        // Inside the first run the clock reaches 9:05 and the interval falls due again.
        window.duringRun = [&] {
            // Only the first run ticks; the second run, started after it, returns at once.
            if (window.runs.size() > 1) return;
            clock = QDateTime(kMonday, QTime(9, 5));
            schedule.ClockTick();
            // Both ticks are due here, yet RunBusy is always false, so only the schedule itself
            // holds them back.
            schedule.IntervalTick();
        };
        if (clockFirst) {
            clock = QDateTime(kMonday, QTime(9, 5));
            // 9:05 is the fake window's set time, so this tick starts the first run.
            schedule.ClockTick();
        } else {
            schedule.IntervalTick();
        }
        // There is one run: neither tick inside it started another.
        EXPECT_EQ(window.runs.size(), 1u);
        schedule.IntervalTick();  // the run is over: the next due minute runs
        EXPECT_EQ(window.runs.size(), 2u);
    }
}

}  // namespace
}  // namespace hx::mainwin::run
