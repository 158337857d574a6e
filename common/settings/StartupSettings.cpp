/*
 * Reads the main program's start-up choices from section Settings into a StartupSettings. Each
 * value is read with the field's own initializer as the default, so a missing or unusable value
 * leaves the struct's default in place. `PatFile` is the exception: it gets its default from the
 * setting's definition and the program folder.
 */
#include "common/settings/StartupSettings.h"

#include "common/settings/ProgramSettings.h"
#include "common/settings/ScheduleSettings.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/ToolSettings.h"
#include "common/settings/ViewSettings.h"

namespace hx::common::startup {

StartupSettings ReadStartupSettings(const SettingsStore& store, std::string_view programFolder) {
    StartupSettings s;
    // Passes the field's current value as the default, so the initializer stands when the value is
    // missing. ReadBool makes any nonzero integer true, for example "2".
    auto flag = [&](const SettingDef& setting, bool& target) {
        target = store.ReadBool(setting, target);
    };
    flag(kBoot, s.Boot);
    flag(kBootBackup, s.BootBackup);
    flag(kAutoBackup, s.AutoBackup);
    flag(schedule::kRBTproNow, s.RBTproNow);
    flag(view::kNof, s.Nof);
    flag(kAutoPat, s.AutoPat);
    flag(schedule::kAccTime, s.AccTime);
    flag(usertools::kGetCliplog, s.GetCliplog);
    flag(kRBCnow, s.RBCnow);
    flag(kRBCproNow, s.RBCproNow);
    flag(kBootpatfile, s.Bootpatfile);
    flag(kSecurity, s.security);
    flag(kLastpattern, s.lastpattern);
    s.RegH = store.ReadText(schedule::kRegH, s.RegH);
    s.RegM = store.ReadText(schedule::kRegM, s.RegM);
    // The struct leaves `PatFile` empty, so its default is built here from the setting and
    // `programFolder` rather than taken from the field.
    s.PatFile = store.ReadText(kPatFile, DefaultText(kPatFile, programFolder));
    s.GetEdtCliplog = store.ReadText(usertools::kGetEdtCliplog, s.GetEdtCliplog);
    return s;
}

}  // namespace hx::common::startup
