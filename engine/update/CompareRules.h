#pragma once

#include <cstdint>

namespace hx::engine {

enum CompareMode {
    kCompareAlways = 1,       // every existing copy is replaced
    kCompareTime = 2,         // the source is newer (by the packed time)
    kCompareSize = 3,         // the sizes differ
    kCompareTimeAndSize = 4,  // the source is newer and the sizes differ
    kCompareArchive = 5,      // the source has the archive attribute
};

// What a compare rule looks at of one file.
struct CompareFacts {
    std::uint32_t packedTime = 0;  // packed DOS date-time of the last write
    std::uint64_t size = 0;
    std::uint32_t attributes = 0;  // attribute word; filled only when the rule needs it
};

struct CompareSettings {
    int mode = kCompareTime;
    bool attributeChanges = false;  // a different attribute word counts as a change too
    bool tolerance = false;         // a newer time must pass the copy's time + toleranceUnits
    int toleranceUnits = 3;
};

// Whether the rule reads the source's and the copy's attribute words (each costs a file
// system query, so the walk fetches them only then).
bool NeedsSourceAttributes(const CompareSettings& settings);
bool NeedsDestAttributes(const CompareSettings& settings);

// Whether the copy `dest` of `source` is out of date. The tolerance is added to the copy's
// packed value as a plain number: one unit is one step of the 2-second field, and a sum past
// that field runs on into the minute field without any date arithmetic. Packed values are
// compared unsigned, so a time after 2043 (where the signed value turns negative) still reads
// as newer.
bool IsChanged(const CompareSettings& settings, const CompareFacts& source,
               const CompareFacts& dest);

}  // namespace hx::engine
