#pragma once

#include "common/settings/SettingDef.h"

// The run's log files and the program that shows them.
namespace hx::common::logs {

inline constexpr SettingDef kLogflg = BoolSetting(kSettingsKey, "logflg", false);
inline constexpr SettingDef kEasylog = BoolSetting(kSettingsKey, "Easylog", true);
inline constexpr SettingDef kLogsizeflg = BoolSetting(kSettingsKey, "logsizeflg", false);
inline constexpr SettingDef kLogsize = NumberSetting(kSettingsKey, "logsize", "1024");
inline constexpr SettingDef kLogsizeAutochg = BoolSetting(kSettingsKey, "logsize_autochg", false);
inline constexpr SettingDef kLogdir = TextSetting(kSettingsKey, "logdir", "").InProgramFolder();
inline constexpr SettingDef kLogFile = TextSetting(kSettingsKey, "LogFile", "HX2000");
inline constexpr SettingDef kErrLogFile = TextSetting(kSettingsKey, "ErrLogFile", "HX20Err");
// There is no system folder with a notepad here: the desktop's opener shows a log.
inline constexpr SettingDef kLogEdit = TextSetting(kSettingsKey, "LogEdit", "xdg-open");

}  // namespace hx::common::logs
