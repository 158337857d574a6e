#include "sqltool/SqlToolSettings.h"

#include "common/settings/DirectGroupReader.h"
#include "common/settings/ProgramSettings.h"
#include "common/settings/SettingsStore.h"

namespace hx::sqltool {

namespace {

using common::kSqlSettingsKey;
using common::kSqlWindowKey;

constexpr std::array<const char*, 4> kColumnNames{"Column(0)", "Column(1)", "Column(2)",
                                                  "Column(3)"};
constexpr std::array<const char*, 7> kWeekdayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

std::string TwoDigits(std::string text) {
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

SqlToolSettings LoadSqlToolSettings(const common::SettingsStore& store, SqlToolSettings s) {
    const common::DirectKey key = store.OpenKey(kSqlWindowKey);
    common::DirectGroupReader integers(key);
    for (std::size_t i = 0; i < kColumnNames.size(); ++i)
        integers.Integer(kColumnNames[i], s.columns[i]);
    integers.Integer("SqlToolTop", s.top);
    integers.Integer("SqlToolHeight", s.height);
    integers.Integer("SqlToolLeft", s.left);
    integers.Integer("SqlToolWidth", s.width);
    for (auto [name, target] :
         {std::pair{"User_name", &s.login}, std::pair{"User_pass", &s.password},
          std::pair{"User_isql", &s.client}, std::pair{"User_kokyuku", &s.customer}}) {
        if (Result<std::string> text = key.ReadText(name); text.ok()) *target = *std::move(text);
    }

    s.scheduleOn = store.ReadBool(kSqlSettingsKey, "AccTime", s.scheduleOn);
    s.hourPosition = store.ReadInteger(kSqlSettingsKey, "RegH", 0);
    s.minutePosition = store.ReadInteger(kSqlSettingsKey, "RegM", 0);
    s.hourText = store.ReadText(kSqlSettingsKey, "RegH", "0");
    s.minuteText = TwoDigits(store.ReadText(kSqlSettingsKey, "RegM", "0"));
    s.everyDay = store.ReadBool(kSqlSettingsKey, "EDays", s.everyDay);
    s.weekly = store.ReadBool(kSqlSettingsKey, "week", s.weekly);
    for (std::size_t i = 0; i < kWeekdayNames.size(); ++i)
        s.weekdays[i] = store.ReadBool(kSqlSettingsKey, kWeekdayNames[i], s.weekdays[i]);
    s.startHidden = store.ReadBool(kSqlSettingsKey, "Tray", s.startHidden);
    return s;
}

Status SaveSqlToolSettings(common::SettingsStore& store, const SqlToolSettings& s) {
    common::SettingsChanges changes;
    for (std::size_t i = 0; i < kColumnNames.size(); ++i)
        changes.WriteDirectInteger(kSqlWindowKey, kColumnNames[i], s.columns[i]);
    changes.WriteDirectInteger(kSqlWindowKey, "SqlToolHeight", s.height)
        .WriteDirectInteger(kSqlWindowKey, "SqlToolWidth", s.width)
        .WriteDirectInteger(kSqlWindowKey, "SqlToolTop", s.top)
        .WriteDirectInteger(kSqlWindowKey, "SqlToolLeft", s.left)
        .WriteText(kSqlWindowKey, "User_name", s.login)
        .WriteText(kSqlWindowKey, "User_pass", s.password)
        .WriteText(kSqlWindowKey, "User_isql", s.client)
        .WriteText(kSqlWindowKey, "User_kokyuku", s.customer);
    changes.WriteBool(kSqlSettingsKey, "AccTime", s.scheduleOn)
        .WriteText(kSqlSettingsKey, "RegH", s.hourText)
        .WriteText(kSqlSettingsKey, "RegM", s.minuteText)
        .WriteBool(kSqlSettingsKey, "EDays", s.everyDay)
        .WriteBool(kSqlSettingsKey, "week", s.weekly);
    for (std::size_t i = 0; i < kWeekdayNames.size(); ++i)
        changes.WriteBool(kSqlSettingsKey, kWeekdayNames[i], s.weekdays[i]);
    changes.WriteBool(kSqlSettingsKey, "Tray", s.startHidden);
    return store.Apply(changes);
}

}  // namespace hx::sqltool
