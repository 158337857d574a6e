/*
 * Checks IsChanged, which decides from the compare settings and the facts of a source file and its
 * copy whether the copy is out of date, and the two helpers that say whether a rule needs either
 * file's attribute word. The table feeds each case through one CompareSettings built from its
 * fields, so adding a case needs only a row. Times are packed DOS date-times, and the tolerance
 * cases compare those packed words, not clock seconds.
 */
#include "engine/update/CompareRules.h"

#include <gtest/gtest.h>

#include "platform/Attributes.h"

namespace hx::engine {
namespace {

// A packed DOS date-time on 2024-05-17, built field by field, so the cases read as clock times.
std::uint32_t At(int hour, int minute, int second) {
    // Fields from the top bit down: year since 1980 from bit 25, month from 21, day from 16, hour
    // from 11, minute from 5, and seconds halved in the low 5 bits. At(10, 0, 58) therefore holds
    // 29 in its seconds field, and At(10, 0, 1) packs the same as At(10, 0, 0).
    return (2024u - 1980u) << 25 | 5u << 21 | 17u << 16 | static_cast<std::uint32_t>(hour) << 11 |
           static_cast<std::uint32_t>(minute) << 5 | static_cast<std::uint32_t>(second / 2);
}

constexpr std::uint32_t kArchive = platform::kAttrArchive;
constexpr std::uint32_t kReadOnly = platform::kAttrReadOnly;

// The case labels name modes 1 to 5 and 7. Under tolerance 3, packed source 10:00:18 (9) against
// 10:00:10 (5) is 4 units past and counts, while 10:00:16 (8) is only 3 units past.
TEST(CompareRules, DecideWhetherTheCopyIsOutOfDate) {
    struct Case {
        int mode;
        int tolerance;  // units; 0: tolerance off
        bool attributeChanges;
        CompareFacts source, dest;
        bool changed;
        const char* what;
    };
    // clang-format off
    const Case cases[] = {
        {1, 0, false, {At(10, 0, 0), 5}, {At(10, 0, 0), 5}, true, "always: identical files"},
        {2, 0, false, {At(10, 0, 2), 5}, {At(10, 0, 0), 5}, true, "time: newer source"},
        {2, 0, false, {At(9, 0, 0), 5}, {At(10, 0, 0), 5}, false, "time: older never counts"},
        {2, 0, false, {At(10, 0, 1), 5}, {At(10, 0, 0), 5}, false, "time: in one 2-second unit"},
        {2, 3, false, {At(10, 0, 14), 5}, {At(10, 0, 10), 5}, false, "time: 4 s within 3 units"},
        {2, 3, false, {At(10, 0, 16), 5}, {At(10, 0, 10), 5}, false, "time: 6 s is not past 3"},
        {2, 3, false, {At(10, 0, 18), 5}, {At(10, 0, 10), 5}, true, "time: 8 s is past 3 units"},
        // 10:00:58 + 3 units runs past the seconds field into the minute field: 10:01:00. A
        // source only 4 seconds newer but in the next minute therefore passes it.
        {2, 3, false, {At(10, 1, 2), 5}, {At(10, 0, 58), 5}, true, "time: carry into minutes"},
        {2, 3, false, {At(10, 1, 0), 5}, {At(10, 0, 58), 5}, false, "time: 10:01:00 = sum"},
        {2, 0, false, {At(10, 0, 12), 5}, {At(10, 0, 10), 5}, true, "time: tolerance off"},
        {2, 0, false, {0x80000000u, 5}, {At(10, 0, 0), 5}, true, "time: after 2043 is newer"},
        {3, 0, false, {At(9, 0, 0), 6}, {At(10, 0, 0), 5}, true, "size: differs, older source"},
        {3, 0, false, {At(11, 0, 0), 5}, {At(10, 0, 0), 5}, false, "size: same, newer source"},
        {3, 0, false, {At(10, 0, 0), 1ull << 32}, {At(10, 0, 0), 0}, true, "size: past 32 bits"},
        {4, 3, false, {At(10, 0, 2), 6}, {At(10, 0, 0), 5}, true, "both: newer, other size"},
        {4, 0, false, {At(11, 0, 0), 5}, {At(10, 0, 0), 5}, false, "both: newer, same size"},
        {4, 0, false, {At(9, 0, 0), 6}, {At(10, 0, 0), 5}, false, "both: older, other size"},
        {5, 0, false, {At(9, 0, 0), 5, kArchive}, {At(10, 0, 0), 5}, true, "archive: bit set"},
        {5, 0, true, {At(11, 0, 0), 9, 0}, {At(10, 0, 0), 5, kReadOnly}, false, "archive: clear"},
        {2, 0, true, {At(10, 0, 0), 5, kArchive}, {At(10, 0, 0), 5, kArchive | kReadOnly}, true,
         "attributes differ under time"},
        {3, 0, true, {At(10, 0, 0), 5, 0}, {At(10, 0, 0), 5, kArchive}, true,
         "attributes differ under size"},
        {2, 0, false, {At(10, 0, 0), 5, 0}, {At(10, 0, 0), 5, kArchive}, false,
         "attributes differ, not compared"},
        {7, 0, true, {At(11, 0, 0), 9, 0}, {At(10, 0, 0), 5, kArchive}, false, "unknown mode"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Tolerance is switched on only when the case gives a positive count.
        CompareSettings settings{c.mode, c.attributeChanges, c.tolerance > 0, c.tolerance};
        // Each label reaches the failure message, so a broken row names itself.
        EXPECT_EQ(IsChanged(settings, c.source, c.dest), c.changed) << c.what;
    }
}

// The settings read as mode, attribute changes, tolerance on, tolerance units. The archive rule
// reads the source word even with attribute changes off, but never the destination word. Attribute
// changes make the destination word needed under time and size, but not under the always rule.
TEST(CompareRules, AttributeWordsAreFetchedOnlyWhenARuleReadsThem) {
    EXPECT_TRUE(NeedsSourceAttributes({kCompareArchive, false, false, 3}));
    EXPECT_FALSE(NeedsDestAttributes({kCompareArchive, true, false, 3}));
    EXPECT_TRUE(NeedsDestAttributes({kCompareTimeAndSize, true, false, 3}));
    EXPECT_FALSE(NeedsSourceAttributes({kCompareAlways, true, false, 3}));
    EXPECT_FALSE(NeedsSourceAttributes({kCompareTime, false, false, 3}));
}

}  // namespace
}  // namespace hx::engine
