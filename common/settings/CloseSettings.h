#pragma once

// What the main window's close reads from section `Settings` each time it is asked.
namespace hx::common {

class SettingsStore;

// The close settings, with the defaults a missing value gives.
struct CloseSettings {
    bool DigChk = true;  // quit without asking
    bool BootBackup = false, WinEnd = false, HardOff = false;
    bool BootAnim = true, BootAnim_ALPHA = true;
};
CloseSettings ReadCloseSettings(const SettingsStore& store);

}  // namespace hx::common
