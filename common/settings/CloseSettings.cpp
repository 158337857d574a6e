/*
 * Reads the values the main window's close checks. Each value is read over the CloseSettings
 * field's default, so a missing value keeps that default.
 */
#include "common/settings/CloseSettings.h"

#include "common/settings/BehaviourSettings.h"
#include "common/settings/RunEndSettings.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/StartupSettings.h"

namespace hx::common {

CloseSettings ReadCloseSettings(const SettingsStore& store) {
    CloseSettings s;
    // Passing the target as the fallback makes a missing value leave the struct's default in
    // place.
    auto flag = [&](const SettingDef& setting, bool& target) {
        target = store.ReadBool(setting, target);
    };
    flag(behaviour::kDigChk, s.DigChk);
    flag(startup::kBootBackup, s.BootBackup);
    flag(runend::kWinEnd, s.WinEnd);
    flag(runend::kHardOff, s.HardOff);
    flag(behaviour::kBootAnim, s.BootAnim);
    flag(behaviour::kBootAnimALPHA, s.BootAnim_ALPHA);
    return s;
}

}  // namespace hx::common
