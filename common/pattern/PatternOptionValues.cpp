#include "common/pattern/PatternOptionValues.h"

namespace hx::common {

PatternOptionValues ResetPatternOptions(const LocalDateTime& today) {
    PatternOptionValues values;
    values.exclusionDate = today.DateOnly();
    return values;
}

PatternOptionValues ResetOptionsForLoad(const PatternOptionValues& shown,
                                        const LocalDateTime& today) {
    PatternOptionValues values = ResetPatternOptions(today);
    // The archive-bit button shares its group with the other compare rules: kept on, it stays
    // the group's choice; kept off, the reset's choice stands.
    if (shown.compareRule == 5) values.compareRule = 5;
    values.clearArchiveBit = shown.clearArchiveBit;
    values.compressGenerations = shown.compressGenerations;
    values.toleranceUnits = shown.toleranceUnits;
    return values;
}

}  // namespace hx::common
