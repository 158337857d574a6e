/*
 * Holds the activation decisions as plain functions of their inputs: the copy buffer size, the
 * pattern reload, the rule for the run commands and the fade-in opacities.
 */
#include "mainwin/activation/ActivationRules.h"

#include "common/settings/DecimalText.h"
#include "mainwin/StartupSequence.h"

namespace hx::mainwin {

int CopyBufferSize(std::string_view buffIdx) {
    static constexpr int kSizes[] = {8192, 4096, 2048, 1024};
    std::optional<std::int32_t> index = common::ParseDecimalInt32(buffIdx);
    // A missing, unparsable or out-of-range index falls back to 8192; for example, "2" gives
    // kSizes[2], which is 2048.
    if (!index || *index < 0 || *index > 3) return 8192;
    return kSizes[*index];
}

ReloadStep DecideReload(bool autoPat, bool optionsChanged, bool patternChosen, bool folderKnown) {
    // It reloads when the pattern is automatic and the options are unchanged, or when a pattern
    // was chosen; it loads only if the folder is known. Any other case empties the lists.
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
        // This gives 16, 32, up to 240, which is 15 values, so an animated fade has 16 steps with
        // the final 255 and a plain one has only {255}.
        for (int opacity = 16; opacity <= 240; opacity += 16)
            steps.push_back(opacity);
    }
    steps.push_back(255);
    return steps;
}

}  // namespace hx::mainwin
