#include "mainwin/activation/ActivationRules.h"

#include "common/settings/DecimalText.h"
#include "common/settings/SettingsStore.h"
#include "mainwin/StartupSequence.h"

namespace hx::mainwin {

namespace {

constexpr std::string_view kSettings = "Settings";

}  // namespace

ActivationSettings ReadActivationSettings(const common::SettingsStore& store) {
    ActivationSettings s;
    auto flag = [&](std::string_view name, bool& target) {
        target = store.ReadBool(kSettings, name, target);
    };
    auto text = [&](std::string_view name, QString& target) {
        target = QString::fromStdString(store.ReadText(kSettings, name, target.toStdString()));
    };
    flag("AutoBackup", s.AutoBackup);
    text("RegH", s.RegH);
    text("RegM", s.RegM);
    flag("AccTime", s.AccTime);
    flag("AutoPat", s.AutoPat);
    flag("BootAnim", s.BootAnim);
    flag("BootAnim_ALPHA", s.BootAnim_ALPHA);
    flag("Buff_flg", s.Buff_flg);
    text("Buff_IDX", s.Buff_IDX);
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
