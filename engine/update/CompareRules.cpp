/*
 * Decides whether an existing copy is out of date under one of five compare modes, and tells the
 * walk beforehand which attribute words it must fetch, so no attribute query is made for a rule
 * that ignores them.
 */
#include "engine/update/CompareRules.h"

#include "platform/Attributes.h"

namespace hx::engine {

namespace {

// Attributes count only with attributeChanges set and in the time, size and time-and-size modes (2
// to 4): never for always or archive.
bool ComparesAttributes(const CompareSettings& settings) {
    return settings.attributeChanges && settings.mode >= kCompareTime &&
           settings.mode <= kCompareTimeAndSize;
}

}  // namespace

bool NeedsSourceAttributes(const CompareSettings& settings) {
    return settings.mode == kCompareArchive || ComparesAttributes(settings);
}

bool NeedsDestAttributes(const CompareSettings& settings) {
    return ComparesAttributes(settings);
}

bool IsChanged(const CompareSettings& settings, const CompareFacts& source,
               const CompareFacts& dest) {
    if (ComparesAttributes(settings) && source.attributes != dest.attributes) return true;
    switch (settings.mode) {
        case kCompareAlways:
            return true;
        case kCompareTime: {
            // Widened to 64 bits so adding the tolerance cannot wrap: with the copy at packed 100
            // and 3 units, a source at 103 is unchanged and 104 is changed.
            std::int64_t limit = dest.packedTime;
            if (settings.tolerance) limit += settings.toleranceUnits;
            return static_cast<std::int64_t>(source.packedTime) > limit;
        }
        case kCompareSize:
            return source.size != dest.size;
        case kCompareTimeAndSize:
            return dest.packedTime < source.packedTime && source.size != dest.size;
        case kCompareArchive:
            return (source.attributes & platform::kAttrArchive) != 0;
        default:
            return false;
    }
}

}  // namespace hx::engine
