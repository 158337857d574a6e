#pragma once

#include <string>

#include "common/settings/SettingDef.h"

// What a backup run reads from section `Settings` when it starts: its look, its logs and what
// it does at its end.
namespace hx::common {

class SettingsStore;

// The run settings, with the defaults a missing value gives.
struct RunSettings {
    bool Anim = false, Sound = false, PgEnd = false, WinEnd = false, WinLogoff = false;
    bool HardOff = false, BootBackup = false, Progress = true, BeforeDelChk = true;
    bool Easylog = true, send_mail = false, TrayHint = true, TrayHintError = false;
    std::string WavFile;  // "" when missing
};
RunSettings ReadRunSettings(const SettingsStore& store);

}  // namespace hx::common
