#include "common/pattern/PatternOptionValues.h"

namespace hx::common {

PatternOptionValues ResetPatternOptions(const LocalDateTime& today) {
    PatternOptionValues values;
    values.DateTimePicker = today.DateOnly();
    return values;
}

PatternOptionValues ResetOptionsForLoad(const PatternOptionValues& shown,
                                        const LocalDateTime& today) {
    PatternOptionValues values = ResetPatternOptions(today);
    // The archive-bit button shares its group with the other compare rules: kept on, it stays
    // the group's choice; kept off, the reset's choice stands.
    if (shown.RButton_Archive()) values.compareRule = 5;
    values.CBox_Archive_clear = shown.CBox_Archive_clear;
    values.CBox_sedai_comp = shown.CBox_sedai_comp;
    values.Edit_sec = shown.Edit_sec;
    return values;
}

}  // namespace hx::common
