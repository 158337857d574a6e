/*
 * Reads and writes the deletion tool's four values of section Settings. Each read falls back to
 * DeletionOptions' initializer, and each write is its own locked step.
 */
#include "common/settings/ToolSettings.h"

#include "common/settings/SettingsStore.h"

namespace hx::common::usertools {

DeletionOptions ReadDeletionOptions(const SettingsStore& store) {
    DeletionOptions o;
    o.BlRecycle = store.ReadBool(kBlRecycle, o.BlRecycle);
    o.BlRecycleLog = store.ReadBool(kBlRecycleLog, o.BlRecycleLog);
    o.BlRecycleDlg = store.ReadBool(kBlRecycleDlg, o.BlRecycleDlg);
    o.RecycleLogName = store.ReadText(kRecycleLogName, o.RecycleLogName);
    return o;
}

// `&&` stops at the first failed write. The values written before it stay written, and those after
// it are never tried. The store has already reported the failure.
bool WriteDeletionOptions(SettingsStore& store, const DeletionOptions& o) {
    return store.WriteBool(kBlRecycle, o.BlRecycle).ok() &&
           store.WriteBool(kBlRecycleLog, o.BlRecycleLog).ok() &&
           store.WriteBool(kBlRecycleDlg, o.BlRecycleDlg).ok() &&
           store.WriteText(kRecycleLogName, o.RecycleLogName).ok();
}

}  // namespace hx::common::usertools
