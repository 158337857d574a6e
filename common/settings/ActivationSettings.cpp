/*
 * Reads the values the main window needs on each activation. Every value is read over the struct's
 * own default, so a value that is missing keeps the field as the struct declares it.
 */
#include "common/settings/ActivationSettings.h"

#include "common/settings/BehaviourSettings.h"
#include "common/settings/ScheduleSettings.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/StartupSettings.h"

namespace hx::common {

ActivationSettings ReadActivationSettings(const SettingsStore& store) {
    ActivationSettings s;
    // Each read gets the field's current value as its fallback, so the struct's default applies
    // rather than the definition's. For example, BootAnim stays true when it is missing, although
    // kBootAnim's definition says false.
    auto flag = [&](const SettingDef& setting, bool& target) {
        target = store.ReadBool(setting, target);
    };
    auto text = [&](const SettingDef& setting, std::string& target) {
        target = store.ReadText(setting, target);
    };
    flag(startup::kAutoBackup, s.AutoBackup);
    text(schedule::kRegH, s.RegH);
    text(schedule::kRegM, s.RegM);
    flag(schedule::kAccTime, s.AccTime);
    flag(startup::kAutoPat, s.AutoPat);
    flag(behaviour::kBootAnim, s.BootAnim);
    flag(behaviour::kBootAnimALPHA, s.BootAnim_ALPHA);
    flag(behaviour::kBuffFlg, s.Buff_flg);
    text(behaviour::kBuffIDX, s.Buff_IDX);
    return s;
}

}  // namespace hx::common
