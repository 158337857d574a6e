/*
 * Fills a RunSettings one value at a time. For each read, the field's current value, which is its
 * initializer in RunSettings.h, is the fallback when the value is missing.
 */
#include "common/settings/RunSettings.h"

#include "common/settings/BehaviourSettings.h"
#include "common/settings/LogSettings.h"
#include "common/settings/MailSettings.h"
#include "common/settings/RunEndSettings.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/StartupSettings.h"
#include "common/settings/ViewSettings.h"

namespace hx::common {

RunSettings ReadRunSettings(const SettingsStore& store) {
    RunSettings s;
    // Passing `target` as its own fallback keeps the struct's defaults, such as Progress = true,
    // in force when the store lacks the value.
    auto flag = [&](const SettingDef& setting, bool& target) {
        target = store.ReadBool(setting, target);
    };
    flag(view::kAnim, s.Anim);
    flag(runend::kSound, s.Sound);
    flag(runend::kPgEnd, s.PgEnd);
    flag(runend::kWinEnd, s.WinEnd);
    flag(runend::kWinLogoff, s.WinLogoff);
    flag(runend::kHardOff, s.HardOff);
    flag(startup::kBootBackup, s.BootBackup);
    flag(view::kProgress, s.Progress);
    flag(behaviour::kBeforeDelChk, s.BeforeDelChk);
    flag(logs::kEasylog, s.Easylog);
    flag(view::kTrayHint, s.TrayHint);
    flag(view::kTrayHintError, s.TrayHintError);
    s.send_mail = store.ReadBool(mail::kSendMail, s.send_mail);
    s.WavFile = store.ReadText(runend::kWavFile, "");
    return s;
}

}  // namespace hx::common
