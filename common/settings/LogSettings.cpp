/*
 * Fills LogSettings from the store over the struct's defaults. Only the log folder has a different
 * fallback.
 */
#include "common/settings/LogSettings.h"

#include "common/settings/SettingsStore.h"

namespace hx::common::logs {

LogSettings ReadLogSettings(const SettingsStore& store, const std::string& programFolder) {
    LogSettings s;
    s.logflg = store.ReadBool(kLogflg, s.logflg);
    s.LogFile = store.ReadText(kLogFile, s.LogFile);
    s.ErrLogFile = store.ReadText(kErrLogFile, s.ErrLogFile);
    // The fallback here is `programFolder`, not the empty field, so a missing `logdir` gives the
    // program folder itself.
    s.logdir = store.ReadText(kLogdir, programFolder);
    s.logsizeflg = store.ReadBool(kLogsizeflg, s.logsizeflg);
    s.logsize = store.ReadText(kLogsize, s.logsize);
    s.logsize_autochg = store.ReadBool(kLogsizeAutochg, s.logsize_autochg);
    return s;
}

}  // namespace hx::common::logs
