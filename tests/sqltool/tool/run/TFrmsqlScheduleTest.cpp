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
    QTest::keyClicks(&hour, "7");
    QTest::keyClick(&minute, Qt::Key_Down);  // wraps from 0 to 59
    QTest::keyClicks(&minute, "3");
    EXPECT_EQ(hour.value(), 0);
    EXPECT_EQ(minute.text(), "59");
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
    now = 1796000000 - 1796000000 % 60;
    std::tm local{};
    localtime_r(&now, &local);
    scheduleOn.setChecked(true);
    hour.setValue(local.tm_hour);
    minute.setValue(local.tm_min);
    everyDay.setChecked(true);  // not yet saved: the stored choice is still none

    window->Timer_backupTimer();
    EXPECT_EQ(client.Calls(), 0);
    window->SaveSettings();
    now += 60 * 60 * 24;  // the next day
    window->Timer_backupTimer();
    EXPECT_EQ(client.Calls(), 1);
    now += 30;
    window->Timer_backupTimer();
    EXPECT_EQ(client.Calls(), 1);
}

}  // namespace
}  // namespace hx::test
