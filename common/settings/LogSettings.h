#pragma once

#include <string>

#include "common/settings/SettingDef.h"

// The run's log files and the program that shows them.
namespace hx::common {
class SettingsStore;
}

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

// The log settings a run opens its logs with, with the defaults a missing value gives.
struct LogSettings {
    bool logflg = false;
    std::string LogFile = "HX2000";
    std::string ErrLogFile = "HX20Err";
    std::string logdir;  // the file name is appended to it as it is
    bool logsizeflg = false;
    std::string logsize = "1024";  // KB
    bool logsize_autochg = false;
};
// `programFolder` (with its "/") is the default log folder.
LogSettings ReadLogSettings(const SettingsStore& store, const std::string& programFolder);

}  // namespace hx::common::logs
