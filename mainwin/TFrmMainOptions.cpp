// What the main window picks up at once after the options dialog stored new settings; the
// rest it reads when it next needs them.
#include "common/settings/SettingsStore.h"
#include "common/settings/StartupSettings.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/activation/ActivationRules.h"

namespace hx::mainwin {

void TFrmMain::ApplyChangedOptions() {
    LoadLogWindowStyle();
    views_.ApplyListStyle();
    const ActivationSettings settings = ReadActivationSettings(services_.store);
    state_.ClockRunTime = QString::fromStdString(settings.ClockRunTime());
    state_.ClockRunEnabled = settings.AccTime;
    state_.RememberLastPattern = services_.store.ReadBool(common::startup::kLastpattern, false);
}

}  // namespace hx::mainwin
