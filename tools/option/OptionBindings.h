#pragma once

#include <QString>
#include <string_view>

class QWidget;

namespace hx::common {
class SettingsChanges;
class SettingsStore;
}  // namespace hx::common

// Which control of the options dialog edits which section value, and how the values travel
// between the store and the controls. The controls are found by name below `form`.
namespace hx::tools::option {

// Puts every section value (sections Settings and Settings\Smtp) into its control, with the
// dialog's defaults; `dataFolder` (with its trailing "/") stands for the program's folder in
// the defaults. A number field holding no number shows its default. Of each radio pair the
// first value is set before the second: both on shows the second chosen, both off neither.
void LoadSectionValues(const common::SettingsStore& store, QWidget& form,
                       std::string_view dataFolder);

// Before storing: an hour and a minute that are numbers in range are written as the time-of-day
// run compares them, the hour without and the minute with a leading zero ("7" and "05").
// Anything else stays as typed, except that a one-character minute gets its "0" in front.
void NormaliseClockFields(QWidget& form);

// Every section value from the controls, in the order they are stored: the texts of Settings,
// its booleans, then the booleans and texts of Settings\Smtp.
void AddSectionChanges(QWidget& form, common::SettingsChanges& changes);

}  // namespace hx::tools::option
