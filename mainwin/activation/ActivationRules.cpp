#include "mainwin/activation/ActivationRules.h"

#include "common/settings/BehaviourSettings.h"
#include "common/settings/DecimalText.h"
#include "common/settings/ScheduleSettings.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/StartupSettings.h"
#include "mainwin/StartupSequence.h"

namespace hx::mainwin {

ActivationSettings ReadActivationSettings(const common::SettingsStore& store) {
    ActivationSettings s;
    auto flag = [&](const common::SettingDef& setting, bool& target) {
        target = store.ReadBool(setting, target);
    };
    auto text = [&](const common::SettingDef& setting, QString& target) {
        target = QString::fromStdString(store.ReadText(setting, target.toStdString()));
    };
    flag(common::startup::kAutoBackup, s.AutoBackup);
    text(common::schedule::kRegH, s.RegH);
    text(common::schedule::kRegM, s.RegM);
    flag(common::schedule::kAccTime, s.AccTime);
    flag(common::startup::kAutoPat, s.AutoPat);
    flag(common::behaviour::kBootAnim, s.BootAnim);
    flag(common::behaviour::kBootAnimALPHA, s.BootAnim_ALPHA);
    flag(common::behaviour::kBuffFlg, s.Buff_flg);
    text(common::behaviour::kBuffIDX, s.Buff_IDX);
    return s;
}

int CopyBufferSize(const QString& buffIdx) {
    static constexpr int kSizes[] = {8192, 4096, 2048, 1024};
    std::optional<std::int32_t> index = common::ParseDecimalInt32(buffIdx.toStdString());
    if (!index || *index < 0 || *index > 3) return 8192;
    return kSizes[*index];
}

ReloadStep DecideReload(bool autoPat, bool optionsChanged, bool patternChosen, bool folderKnown) {
    if ((autoPat && !optionsChanged) || patternChosen) return {folderKnown, false};
    return {false, true};
}

RunCommandRule DecideRunCommands(const ListsShape& lists, bool autoBackup, bool armedAtStart) {
    if (!lists.bothHaveRows()) return RunCommandRule::EmptyDestination;
    if (!lists.firstRowsHavePaths()) return RunCommandRule::EmptyBoth;
    if (!autoBackup) return RunCommandRule::Enable;
    if (armedAtStart) return RunCommandRule::DisableArmed;
    return RunCommandRule::Keep;
}

std::vector<int> FadeInSteps(bool animated) {
    std::vector<int> steps;
    if (animated) {
        for (int opacity = 16; opacity <= 240; opacity += 16)
            steps.push_back(opacity);
    }
    steps.push_back(255);
    return steps;
}

}  // namespace hx::mainwin
