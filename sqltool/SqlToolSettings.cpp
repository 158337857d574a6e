/*
 * Maps SqlToolSettings onto the settings store. The column widths, window bounds and four user
 * texts are direct values under the window key; the schedule and the tray choice are named values.
 * Load starts from the given defaults and overwrites only a value that reads. Save gathers every
 * write into one SettingsChanges and applies it at once.
 */
#include "sqltool/SqlToolSettings.h"

#include "common/settings/DirectGroupReader.h"
#include "common/settings/OptionToolSettings.h"
#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsStore.h"

namespace hx::sqltool {

namespace {

using common::kSqlWindowKey;
using common::optiontool::kColumns;
using common::optiontool::kWeekdays;

std::string TwoDigits(std::string text) {
    // Pads by one character only: "5" gives "05", an empty text gives "0", and "12" stays as it
    // is.
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

SqlToolSettings LoadSqlToolSettings(const common::SettingsStore& store, SqlToolSettings s) {
    const common::DirectKey key = store.OpenKey(kSqlWindowKey);
    common::DirectGroupReader integers(key);
    // kColumns[i] names the value for s.columns[i], so the key order must match the column order.
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        integers.Integer(kColumns[i], s.columns[i]);
    integers.Integer(common::optiontool::kSqlToolTop, s.top);
    integers.Integer(common::optiontool::kSqlToolHeight, s.height);
    integers.Integer(common::optiontool::kSqlToolLeft, s.left);
    integers.Integer(common::optiontool::kSqlToolWidth, s.width);
    for (auto [name, target] : {std::pair{&common::optiontool::kUserName, &s.login},
                                std::pair{&common::optiontool::kUserPass, &s.password},
                                std::pair{&common::optiontool::kUserIsql, &s.client},
                                std::pair{&common::optiontool::kUserKokyuku, &s.customer}}) {
        // A text that fails to read leaves its default in place.
        if (Result<std::string> text = key.ReadText(*name); text.ok()) *target = *std::move(text);
    }

    s.scheduleOn = store.ReadBool(common::optiontool::kAccTime, s.scheduleOn);
    // RegH and RegM are read twice, as a number and as a text; the numbers default to 0, not to
    // what was passed in.
    s.hourPosition = store.ReadInteger(common::optiontool::kRegH, 0);
    s.minutePosition = store.ReadInteger(common::optiontool::kRegM, 0);
    s.hourText = store.ReadText(common::optiontool::kRegH, "0");
    s.minuteText = TwoDigits(store.ReadText(common::optiontool::kRegM, "0"));
    s.everyDay = store.ReadBool(common::optiontool::kEDays, s.everyDay);
    s.weekly = store.ReadBool(common::optiontool::kWeek, s.weekly);
    for (std::size_t i = 0; i < kWeekdays.size(); ++i)
        s.weekdays[i] = store.ReadBool(kWeekdays[i], s.weekdays[i]);
    s.startHidden = store.ReadBool(common::optiontool::kTray, s.startHidden);
    return s;
}

Status SaveSqlToolSettings(common::SettingsStore& store, const SqlToolSettings& s) {
    common::SettingsChanges changes;
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        changes.WriteDirectInteger(kColumns[i], s.columns[i]);
    changes.WriteDirectInteger(common::optiontool::kSqlToolHeight, s.height)
        .WriteDirectInteger(common::optiontool::kSqlToolWidth, s.width)
        .WriteDirectInteger(common::optiontool::kSqlToolTop, s.top)
        .WriteDirectInteger(common::optiontool::kSqlToolLeft, s.left)
        .WriteText(common::optiontool::kUserName, s.login)
        .WriteText(common::optiontool::kUserPass, s.password)
        .WriteText(common::optiontool::kUserIsql, s.client)
        .WriteText(common::optiontool::kUserKokyuku, s.customer);
    // The hour and minute are saved as their texts only; the number positions are read back from
    // those same values.
    changes.WriteBool(common::optiontool::kAccTime, s.scheduleOn)
        .WriteText(common::optiontool::kRegH, s.hourText)
        .WriteText(common::optiontool::kRegM, s.minuteText)
        .WriteBool(common::optiontool::kEDays, s.everyDay)
        .WriteBool(common::optiontool::kWeek, s.weekly);
    for (std::size_t i = 0; i < kWeekdays.size(); ++i)
        changes.WriteBool(kWeekdays[i], s.weekdays[i]);
    changes.WriteBool(common::optiontool::kTray, s.startHidden);
    // Every value goes in this single Apply, and its status is returned as it is.
    return store.Apply(changes);
}

}  // namespace hx::sqltool
