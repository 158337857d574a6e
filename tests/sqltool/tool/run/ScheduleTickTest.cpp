/*
 * Tests ScheduleTick::Tick, which takes a time, the set schedule and a callback giving the day
 * choice, and says whether the run is due at that tick. At builds local times through mktime, so
 * day numbers fall on weekdays by the calendar. The cases expect a run on the first tick inside
 * the set minute of a chosen day. They expect none for the same set minute twice in one day, and
 * none when the schedule is off or no weekday is chosen.
 */
#include "sqltool/run/ScheduleTick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hx::sqltool {
namespace {

// 2026-12-12 is a Saturday.
std::time_t At(int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // tm_isdst -1 lets mktime decide daylight saving, so the hour given is the hour on the local
    // clock.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// One call to Tick: the local time passed and whether Tick must return due.
struct Tick {
    int day, hour, minute, second;
    bool due;
};

// set is the schedule as on, hour, minute; days is what the callback returns: every day with an
// empty mask, or weekly with a weekday mask.
struct TickCase {
    const char* what;
    ScheduleTime set;
    DayChoice days;
    std::vector<Tick> ticks;
};

// With only index 5 set, the weekly case expects runs on days 12 and 19 and none on 11 or 13.
constexpr std::array<bool, 7> kSaturdayOnly{false, false, false, false, false, true, false};

TEST(ScheduleTickTest, TheRunIsDueOnceInTheSetMinuteOfAChosenDay) {
    // In the last case the clock returns to 3:05 after 3:06 on the same day and Tick stays false,
    // so a minute already run that day is remembered, not just the previous tick.
    const TickCase cases[] = {
        {"3:05 every day",
         {true, 3, 5},
         {true, {}},
         {{12, 3, 4, 59, false},
          {12, 3, 5, 0, true},
          {12, 3, 5, 1, false},
          {12, 3, 5, 59, false},
          {12, 3, 6, 0, false},
          {13, 3, 5, 0, true}}},
        {"the first tick of the minute may come late",
         {true, 3, 5},
         {true, {}},
         {{12, 3, 5, 42, true}}},
        {"3:00 with only the hour set", {true, 3, 0}, {true, {}}, {{12, 3, 0, 0, true}}},
        {"13:05 is not 1:05",
         {true, 13, 5},
         {true, {}},
         {{12, 1, 5, 0, false}, {12, 13, 5, 0, true}}},
        {"schedule off", {false, 3, 5}, {true, {}}, {{12, 3, 5, 0, false}}},
        {"weekly, Saturday only",
         {true, 3, 5},
         {false, kSaturdayOnly},
         {{11, 3, 5, 0, false}, {12, 3, 5, 0, true}, {13, 3, 5, 0, false}, {19, 3, 5, 0, true}}},
        {"weekly with no day",
         {true, 3, 5},
         {false, {}},
         {{12, 3, 5, 0, false}, {13, 3, 5, 0, false}}},
        {"a minute met twice in a day runs once",
         {true, 3, 5},
         {true, {}},
         {{12, 3, 5, 0, true}, {12, 3, 6, 0, false}, {12, 3, 5, 0, false}, {12, 3, 5, 30, false}}},
    };
    // A fresh ScheduleTick per case, so what one case ran never marks a minute as done for the
    // next.
    for (const TickCase& c : cases) {
        ScheduleTick schedule;
        for (const Tick& t : c.ticks) {
            const bool due =
                schedule.Tick(At(t.day, t.hour, t.minute, t.second), c.set, [&] { return c.days; });
            EXPECT_EQ(due, t.due) << c.what << " at " << t.day << " " << t.hour << ":" << t.minute
                                  << ":" << t.second;
        }
    }
}

TEST(ScheduleTickTest, ATimeNewlySetLaterTheSameDayRunsAndEachSetMinuteRunsOnce) {
    struct SetTick {
        int hour, minute;  // the set time at this tick
        Tick at;
    };
    // One ScheduleTick across all rows, with the set time changed between rows as if edited. A
    // newly set 3:10 still runs after 3:05 ran that day. After the clock goes back, neither 3:05
    // nor 3:10 runs again. 3:11 runs, and the next day 3:05 runs again.
    const SetTick ticks[] = {
        {3, 5, {12, 3, 5, 0, true}},
        {3, 10, {12, 3, 9, 59, false}},
        {3, 10, {12, 3, 10, 0, true}},  // set after the run at 3:05
        {3, 10, {12, 3, 10, 30, false}},
        {3, 5, {12, 3, 5, 0, false}},    // the clock set back: 3:05 has run today
        {3, 10, {12, 3, 10, 0, false}},  // and so has 3:10
        {3, 11, {12, 3, 11, 0, true}},
        {3, 5, {13, 3, 5, 0, true}},  // a new day
    };
    ScheduleTick schedule;
    for (const SetTick& t : ticks) {
        const bool due = schedule.Tick(At(t.at.day, t.at.hour, t.at.minute, t.at.second),
                                       {true, t.hour, t.minute}, [] {
                                           return DayChoice{true, {}};
                                       });
        EXPECT_EQ(due, t.at.due) << t.hour << ":" << t.minute << " at " << t.at.day << " "
                                 << t.at.hour << ":" << t.at.minute << ":" << t.at.second;
    }
}

}  // namespace
}  // namespace hx::sqltool
