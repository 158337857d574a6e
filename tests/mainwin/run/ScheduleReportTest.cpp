/*
 * Checks the lines of the schedule report and how stored weekdays are read. ScheduleReportLines
 * turns an input into five lines: the arming state, the interval, the minutes counted, the
 * time-of-day switch, the days and the time, with separators around the interval part and the
 * time-of-day part. ReadScheduleDays reads the per-day and every-day settings from the store.
 */
#include "mainwin/run/ScheduleReport.h"

#include <gtest/gtest.h>

#include "tests/mainwin/MainWindowFixture.h"

namespace hx::mainwin::run {
namespace {

// The separator is ※, 62 dashes and ※: 64 characters, as the last check asserts.
const QString S =
    QStringLiteral("※--------------------------------------------------------------※");
const QString kNotArmed = QStringLiteral("【自動更新設定】現在は設定されていません");
const QString kNoClockRun =
    QStringLiteral("【指定した時刻にバックアップ設定】現在は設定されていません。");

TEST(ScheduleReport, LineForLine) {
    struct Case {
        const char* name;
        ScheduleReportInput input;
        QStringList lines;
    };
    ScheduleDays everyDay;
    everyDay.everyDay = true;
    ScheduleDays monFri;
    // Index 0 is Monday, so this sets Monday and Friday.
    monFri.weekdays = {true, false, false, false, true, false, false};
    // The minutes left are the interval less the minutes counted: 10 − 3 = 7. Days appear only
    // when the time-of-day switch is on. Every day reads 毎日, chosen days follow 毎週 by name, and
    // with no day chosen 毎週 stands alone.
    const Case cases[] = {
        {"not armed, no time of day", {}, {S, kNotArmed, S, kNoClockRun, S}},
        {"armed, 3 of 10 minutes counted",
         {true, 10, 3, false, {}, "9:05"},
         {S, "【自動更新設定】 10 分毎にバックアップが実行されるように設定されています。",
          "【自動更新設定】 あと 7 分でバックアップが始まります。", S, kNoClockRun, S}},
        {"AccTime off, days set",
         {false, 10, 0, false, everyDay, "9:05"},
         {S, kNotArmed, S, kNoClockRun, S}},
        {"EDays on",
         {false, 10, 0, true, everyDay, "9:05"},
         {S, kNotArmed, S,
          "【指定した時刻にバックアップ設定】 毎日 9:05にバックアップが実行されます。", S}},
        {"Mon and Fri on",
         {false, 10, 0, true, monFri, "21:30"},
         {S, kNotArmed, S,
          "【指定した時刻にバックアップ設定】 毎週 月曜日 金曜日 "
          "21:30にバックアップが実行されます。",
          S}},
        {"no day on",
         {false, 10, 0, true, {}, "9:05"},
         {S, kNotArmed, S,
          "【指定した時刻にバックアップ設定】 毎週 9:05にバックアップが実行されます。", S}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScheduleReportLines(c.input), c.lines) << c.name;
    }
    EXPECT_EQ(S.size(), 64);
}

struct ScheduleDaysTest : test::MainWindowFixture {};

TEST_F(ScheduleDaysTest, StoredDaysAndTheirMatch) {
    // Qt's days: Monday 1 ... Sunday 7.
    ASSERT_TRUE(store.WriteText("Settings", "Sun", "2").ok());  // any number but 0 is on
    ASSERT_TRUE(store.WriteText("Settings", "Wed", "x").ok());  // no number: the default, off
    ASSERT_TRUE(store.WriteText("Settings", "Mon", "1").ok());
    ScheduleDays days = ReadScheduleDays(store);
    EXPECT_FALSE(days.everyDay);
    // Indexed by day − 1: Monday and Sunday are on, and Wednesday, whose text is no number, is
    // off.
    const bool expected[] = {true, false, false, false, false, false, true};
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(days.Matches(day), expected[day - 1]) << day;
    ASSERT_TRUE(store.WriteText("Settings", "EDays", "1").ok());
    days = ReadScheduleDays(store);
    for (int day = 1; day <= 7; ++day)
        EXPECT_TRUE(days.Matches(day)) << day;
}

}  // namespace
}  // namespace hx::mainwin::run
