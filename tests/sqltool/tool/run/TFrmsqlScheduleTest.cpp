/*
 * Tests the schedule controls of a TFrmsql window and the timer tick that runs the backup from
 * them. CheckBox10 turns the schedule on, RButton_day and RButton_week choose every day or weekly,
 * and EdtH and EdtM hold the hour and minute. The tests check which controls each choice enables,
 * and that typed digits leave the spin boxes unchanged while the arrows move them. They also check
 * that Timer_backupTimer runs once in the set minute, using the day choice last saved.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "common/settings/ProgramSettings.h"
#include "tests/sqltool/tool/SqlToolFixture.h"
#include "tests/sqltool/tool/run/StandInClient.h"

namespace hx::test {
namespace {

// The control references bind to the window built just above them; FormCreate runs in SetUp before
// each test.
struct TFrmsqlScheduleTest : SqlToolFixture {
    std::unique_ptr<sqltool::TFrmsql> window = MakeWindow();
    QCheckBox& scheduleOn = Find<QCheckBox>(*window, "CheckBox10");
    QRadioButton& everyDay = Find<QRadioButton>(*window, "RButton_day");
    QRadioButton& weekly = Find<QRadioButton>(*window, "RButton_week");
    QSpinBox& hour = Find<QSpinBox>(*window, "EdtH");
    QSpinBox& minute = Find<QSpinBox>(*window, "EdtM");

    void SetUp() override { window->FormCreate({"-no"}); }
};

TEST_F(TFrmsqlScheduleTest, TheScheduleBoxAndTheWeeklyChoiceEnableTheirControls) {
    struct Case {
        bool on, weekly;
        bool timeEnabled, daysEnabled;
    };
    // On with weekly enables the time and the day boxes, on with every day only the time, and off
    // neither; Label3 stays enabled in every case.
    const Case cases[] = {
        {true, true, true, true}, {true, false, true, false}, {false, true, false, false}};
    for (const Case& c : cases) {
        (c.weekly ? weekly : everyDay).setChecked(true);
        scheduleOn.setChecked(c.on);
        for (const char* name :
             {"EdtH", "EdtM", "Label13", "Label14", "RButton_day", "RButton_week"})
            EXPECT_EQ(Find<QWidget>(*window, name).isEnabled(), c.timeEnabled) << name;
        for (const char* name : {"CBox26", "CBox29", "CBox32"})
            EXPECT_EQ(Find<QWidget>(*window, name).isEnabled(), c.daysEnabled) << name;
        EXPECT_TRUE(Find<QLabel>(*window, "Label3").isEnabled());
    }
}

TEST_F(TFrmsqlScheduleTest, OnlyTheArrowsSetTheTimeSoTheFieldsShowTheTimeThatRuns) {
    scheduleOn.setChecked(true);
    window->show();
    // Typed digits are not taken: the hour stays 0, and the minute keeps the 59 the arrow gave it
    // after the typed 3.
    QTest::keyClicks(&hour, "7");
    QTest::keyClick(&minute, Qt::Key_Down);  // wraps from 0 to 59
    QTest::keyClicks(&minute, "3");
    EXPECT_EQ(hour.value(), 0);
    EXPECT_EQ(minute.text(), "59");
    // Up moves the hour to 1, and SaveSettings stores the values the fields show, 1 and 59.
    QTest::keyClick(&hour, Qt::Key_Up);
    window->SaveSettings();
    EXPECT_EQ(store.ReadText(common::kSqlSettingsKey, "RegH", ""), "1");
    EXPECT_EQ(store.ReadText(common::kSqlSettingsKey, "RegM", ""), "59");
}

TEST_F(TFrmsqlScheduleTest, ADueTickRunsTheBackupOnADayChosenInTheStoredSettings) {
    StandInClient client;
    Find<QLineEdit>(*window, "Edit_isql").setText(QStringLiteral("sqlcmd"));
    window->SetEntries(
        {{true, "a", "DISK", "/srv/a.bak", "既存のメディアに上書き", "しない", "しない"}});
    // now is rounded down to a whole minute, and the spin boxes are set to that local hour and
    // minute.
    now = 1796000000 - 1796000000 % 60;
    std::tm local{};
    localtime_r(&now, &local);
    scheduleOn.setChecked(true);
    hour.setValue(local.tm_hour);
    minute.setValue(local.tm_min);
    everyDay.setChecked(true);  // not yet saved: the stored choice is still none

    // Every day is checked but not saved, so the stored choice picks no day and the tick runs
    // nothing.
    window->Timer_backupTimer();
    EXPECT_EQ(client.Calls(), 0);
    window->SaveSettings();
    // After saving, the same minute a day later is due and runs once; 30 seconds on, in the same
    // minute, it does not run again.
    now += 60 * 60 * 24;  // the next day
    window->Timer_backupTimer();
    EXPECT_EQ(client.Calls(), 1);
    now += 30;
    window->Timer_backupTimer();
    EXPECT_EQ(client.Calls(), 1);
}

TEST_F(TFrmsqlScheduleTest, ATimeSetAfterTheDaysRunRunsTheSameDay) {
    StandInClient client;
    Find<QLineEdit>(*window, "Edit_isql").setText(QStringLiteral("sqlcmd"));
    window->SetEntries(
        {{true, "a", "DISK", "/srv/a.bak", "既存のメディアに上書き", "しない", "しない"}});
    // 3:05 of a day, local time.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 12;
    local.tm_hour = 3;
    local.tm_min = 5;
    local.tm_isdst = -1;
    now = std::mktime(&local);
    scheduleOn.setChecked(true);
    everyDay.setChecked(true);
    hour.setValue(3);
    minute.setValue(5);
    // Saved as every day at 3:05, so the first tick at 3:05 runs.
    window->SaveSettings();

    window->Timer_backupTimer();
    EXPECT_EQ(client.Calls(), 1);
    // The minute moves to 10 without SaveSettings; the tick at 3:09:59 does not run, and the one
    // at 3:10 does, the same day as the 3:05 run.
    minute.setValue(10);
    now += 4 * 60 + 59;  // 3:09:59
    window->Timer_backupTimer();
    now += 1;
    window->Timer_backupTimer();
    EXPECT_EQ(client.Calls(), 2) << "3:10, set after the run at 3:05";
    now += 30;
    window->Timer_backupTimer();
    EXPECT_EQ(client.Calls(), 2) << "the same minute runs once";
}

}  // namespace
}  // namespace hx::test
