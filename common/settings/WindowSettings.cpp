/*
 * Reads and writes the main window's layout. The bounds and the 15 columns are section texts read
 * with the struct's defaults. The tool-bar place is a pair of direct integers of key Window, read
 * as a group from one snapshot. A write gathers every value into one SettingsChanges and applies
 * it in a single locked step.
 */
#include "common/settings/WindowSettings.h"

#include <cstdint>

#include "common/settings/DirectGroupReader.h"
#include "common/settings/SettingsChanges.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/StartupSettings.h"

namespace hx::common::layout {

WindowLayout ReadWindowLayout(const SettingsStore& store) {
    WindowLayout layout;
    layout.MainHeight = store.ReadInteger(kMainHeight, layout.MainHeight);
    layout.MainLeft = store.ReadInteger(kMainLeft, layout.MainLeft);
    layout.MainTop = store.ReadInteger(kMainTop, layout.MainTop);
    layout.MainWidth = store.ReadInteger(kMainWidth, layout.MainWidth);
    // 15 is the size of both `kColumns` and `Column`, so index i pairs each setting with its
    // field.
    for (int i = 0; i < 15; ++i) {
        layout.Column[i] = store.ReadInteger(kColumns[i], layout.Column[i]);
    }
    // The reader works on one snapshot of the key. A failed read ends the group, so a missing
    // `MTBar1Top` also leaves `toolBarLeft` unset.
    DirectGroupReader reader(store.OpenKey(kWindowKey));
    std::int32_t value = 0;
    if (reader.Integer(kMTBar1Top, value)) layout.toolBarTop = value;
    if (reader.Integer(kMTBar1Left, value)) layout.toolBarLeft = value;
    return layout;
}

void WriteWindowLayout(SettingsStore& store, const WindowLayout& layout,
                       const std::optional<std::string>& patternFile) {
    SettingsChanges changes;
    changes.WriteInteger(kMainHeight, layout.MainHeight)
        .WriteInteger(kMainLeft, layout.MainLeft)
        .WriteInteger(kMainTop, layout.MainTop)
        .WriteInteger(kMainWidth, layout.MainWidth);
    for (int i = 0; i < 15; ++i)
        changes.WriteInteger(kColumns[i], layout.Column[i]);
    // `PatFile` rides in the same step only when given, so a null optional leaves the stored one
    // untouched.
    if (patternFile) changes.WriteText(startup::kPatFile, *patternFile);
    // An unset tool-bar place is written as 0, so after any write both direct values exist and the
    // next read fills both optionals. Apply's failure is dropped here because the store reports
    // it; changes before a failing one stay written.
    changes.WriteDirectInteger(kMTBar1Top, layout.toolBarTop.value_or(0))
        .WriteDirectInteger(kMTBar1Left, layout.toolBarLeft.value_or(0));
    (void)store.Apply(changes);
}

}  // namespace hx::common::layout
