/*
 * Loads and saves the option tool's window and schedule. Loading reads the window's direct key in
 * two ways. The column widths and the window's place go through one DirectGroupReader, so they
 * stop at the first integer that fails. The four texts are read one by one. The schedule is then
 * read from its settings section over the passed defaults. Saving gathers every value into one
 * SettingsChanges and applies it with a single Apply call.
 */
#include "common/settings/OptionToolSettings.h"

#include "common/settings/DirectGroupReader.h"
#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsStore.h"

namespace hx::common::optiontool {

namespace {

// Pads one character to two: "5" becomes "05", "" becomes "0", and "30" stays as it is.
std::string TwoDigits(std::string text) {
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

SqlToolSettings LoadSqlToolSettings(const SettingsStore& store, SqlToolSettings s) {
    const DirectKey key = store.OpenKey(kSqlWindowKey);
    // The order of these reads decides where a failure ends the group. The columns come first,
    // then top, height, left and width.
    DirectGroupReader integers(key);
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        integers.Integer(kColumns[i], s.columns[i]);
    integers.Integer(kSqlToolTop, s.top);
    integers.Integer(kSqlToolHeight, s.height);
    integers.Integer(kSqlToolLeft, s.left);
    integers.Integer(kSqlToolWidth, s.width);
    // Each text is read on its own, so a text that fails to read leaves only its own field as
    // passed.
    for (auto [name, target] : {std::pair{&kUserName, &s.login}, std::pair{&kUserIsql, &s.client},
                                std::pair{&kUserKokyuku, &s.customer}}) {
        if (Result<std::string> text = key.ReadText(*name); text.ok()) *target = *std::move(text);
    }
    // A password that cannot be read leaves `s.password` as it was passed.
    if (Result<StoredSecret> password = key.ReadSecret(kUserPass); password.ok())
        s.password = *std::move(password);

    s.scheduleOn = store.ReadBool(kAccTime, s.scheduleOn);
    // RegH and RegM are each read twice: as a number for the controls, with fallback 0, and as
    // text for the schedule.
    s.hourPosition = store.ReadInteger(kRegH, 0);
    s.minutePosition = store.ReadInteger(kRegM, 0);
    s.hourText = store.ReadText(kRegH, "0");
    // A stored "7" becomes "07", which keeps minuteText at least two characters long.
    s.minuteText = TwoDigits(store.ReadText(kRegM, "0"));
    s.everyDay = store.ReadBool(kEDays, s.everyDay);
    s.weekly = store.ReadBool(kWeek, s.weekly);
    for (std::size_t i = 0; i < kWeekdays.size(); ++i)
        s.weekdays[i] = store.ReadBool(kWeekdays[i], s.weekdays[i]);
    s.startHidden = store.ReadBool(kTray, s.startHidden);
    return s;
}

Status SaveSqlToolSettings(SettingsStore& store, const SqlToolSettings& s) {
    SettingsChanges changes;
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        changes.WriteDirectInteger(kColumns[i], s.columns[i]);
    // The place and the texts are written in a different order from the one they are read in.
    changes.WriteDirectInteger(kSqlToolHeight, s.height)
        .WriteDirectInteger(kSqlToolWidth, s.width)
        .WriteDirectInteger(kSqlToolTop, s.top)
        .WriteDirectInteger(kSqlToolLeft, s.left)
        .WriteText(kUserName, s.login)
        .WriteSecret(kUserPass, s.password)
        .WriteText(kUserIsql, s.client)
        .WriteText(kUserKokyuku, s.customer);
    changes.WriteBool(kAccTime, s.scheduleOn)
        .WriteText(kRegH, s.hourText)
        .WriteText(kRegM, s.minuteText)
        .WriteBool(kEDays, s.everyDay)
        .WriteBool(kWeek, s.weekly);
    for (std::size_t i = 0; i < kWeekdays.size(); ++i)
        changes.WriteBool(kWeekdays[i], s.weekdays[i]);
    changes.WriteBool(kTray, s.startHidden);
    // The Status of the one Apply call is the result of the whole save.
    return store.Apply(changes);
}

}  // namespace hx::common::optiontool
