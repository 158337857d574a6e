#pragma once

#include <string>

// What each activation of the main window reads from section `Settings`.
namespace hx::common {

class SettingsStore;

// The activation settings, with the defaults a missing value gives.
struct ActivationSettings {
    bool AutoBackup = false;
    std::string RegH = "0", RegM = "0";
    bool AccTime = false, AutoPat = true, BootAnim = true, BootAnim_ALPHA = true;
    bool Buff_flg = false;
    std::string Buff_IDX = "0";

    std::string ClockRunTime() const { return RegH + ':' + RegM; }
};
ActivationSettings ReadActivationSettings(const SettingsStore& store);

}  // namespace hx::common
