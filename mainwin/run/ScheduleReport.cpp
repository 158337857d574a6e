/*
 * Builds the lines of the schedule report from a ScheduleReportInput, and reads the days of the
 * time-of-day run from the settings store. ScheduleReportLines puts separator lines around two
 * parts. The interval part shows the interval and the minutes left, for example interval 10 and
 * minuteCount 3 give 7. The time-of-day part comes from ClockRunLine, which gives one of three
 * forms: not set, every day, or the checked weekdays in Monday-first order.
 */
#include "mainwin/run/ScheduleReport.h"

#include <string_view>

#include "common/settings/ScheduleSettings.h"
#include "common/settings/SettingsStore.h"

namespace hx::mainwin::run {

namespace {

constexpr const char* kWeekdayTexts[7] = {"月曜日 ", "火曜日 ", "水曜日 ", "木曜日 ",
                                          "金曜日 ", "土曜日 ", "日曜日 "};

QString Separator() {
    return QStringLiteral("※") + QString(62, QLatin1Char('-')) + QStringLiteral("※");
}

QString ClockRunLine(const ScheduleReportInput& input) {
    const QString head = QStringLiteral("【指定した時刻にバックアップ設定】");
    // When the time-of-day run is off, the days and time are not reported at all.
    if (!input.clockRunOn) return head + QStringLiteral("現在は設定されていません。");
    const QString tail = input.clockRunTime + QStringLiteral("にバックアップが実行されます。");
    // Every day takes precedence over any weekday checks.
    if (input.days.everyDay) return head + QStringLiteral(" 毎日 ") + tail;
    QString days;
    for (int i = 0; i < 7; ++i) {
        // Each weekday text carries its own trailing space, so the checked names join without a
        // separator.
        if (input.days.weekdays[i]) days += QString::fromUtf8(kWeekdayTexts[i]);
    }
    return head + QStringLiteral(" 毎週 ") + days + tail;
}

}  // namespace

bool ScheduleDays::Matches(int dayOfWeek) const {
    // Qt counts Monday as 1, so Sunday (7) reads weekdays[6]; any value outside 1 to 7 matches
    // only when everyDay is set.
    return everyDay || (dayOfWeek >= 1 && dayOfWeek <= 7 && weekdays[dayOfWeek - 1]);
}

ScheduleDays ReadScheduleDays(const common::SettingsStore& store) {
    ScheduleDays days;
    days.everyDay = store.ReadBool(common::schedule::kEDays, false);
    for (int i = 0; i < 7; ++i)
        days.weekdays[i] = store.ReadBool(common::schedule::kWeekdays[i], false);
    return days;
}

QStringList ScheduleReportLines(const ScheduleReportInput& input) {
    const QString separator = Separator();
    QStringList lines{separator};
    // The minutes left are computed in 64 bits, so interval minus minuteCount cannot overflow for
    // any two 32-bit values.
    if (input.intervalArmed) {
        lines << QStringLiteral(
                     "【自動更新設定】 %1 分毎にバックアップが実行されるように設定されています。")
                     .arg(input.interval)
              << QStringLiteral("【自動更新設定】 あと %1 分でバックアップが始まります。")
                     .arg(static_cast<std::int64_t>(input.interval) - input.minuteCount);
    } else {
        lines << QStringLiteral("【自動更新設定】現在は設定されていません");
    }
    // The report has five lines when disarmed and six when armed.
    lines << separator << ClockRunLine(input) << separator;
    return lines;
}

}  // namespace hx::mainwin::run
