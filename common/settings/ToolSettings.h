#pragma once

#include <string>

#include "common/settings/SettingDef.h"

// The unneeded-file deletion tool and the clipboard history.
namespace hx::common {
class SettingsStore;
}

namespace hx::common::usertools {

inline constexpr SettingDef kBlRecycle = BoolSetting(kSettingsKey, "BlRecycle", true);
inline constexpr SettingDef kBlRecycleLog = BoolSetting(kSettingsKey, "BlRecycleLog", false);
inline constexpr SettingDef kBlRecycleDlg = BoolSetting(kSettingsKey, "BlRecycleDlg", true);
inline constexpr SettingDef kRecycleLogName =
    TextSetting(kSettingsKey, "RecycleLogName", "DelFile");
inline constexpr SettingDef kGetClip = BoolSetting(kSettingsKey, "GetClip", false);
inline constexpr SettingDef kGetCliplog = BoolSetting(kSettingsKey, "GetCliplog", false);
inline constexpr SettingDef kGetEdtCliplog =
    TextSetting(kSettingsKey, "GetEdtCliplog", "HX2000Clp");

// The deletion settings of section `Settings`, with the defaults a missing value gives.
struct DeletionOptions {
    bool BlRecycle = true;      // into the trash
    bool BlRecycleDlg = true;   // ask before moving to the trash
    bool BlRecycleLog = false;  // log direct deletions
    std::string RecycleLogName = "DelFile";
};
DeletionOptions ReadDeletionOptions(const SettingsStore& store);
// Writes the four values as the options dialog's OK does; the first failure is returned.
bool WriteDeletionOptions(SettingsStore& store, const DeletionOptions& options);

}  // namespace hx::common::usertools
