#include <gtest/gtest.h>

#include "common/pattern/PatternFileReader.h"
#include "tests/common/pattern/PatternTestSupport.h"

namespace hx::common {
namespace {

TEST(PatternFileOlderLayout, ReadsTwoLineSourcesOneLineDestinationsAndTheNetworkGroup) {
    PatternOptionValues shown;
    shown.clearArchiveBit = true;  // the older file has no archive-bit lines
    shown.subfolders = false;
    auto loaded = LoadPatternFile(test::FixturePath("older.hxp"),
                                  OptionsBeforeLoad(shown, false, test::kToday), test::FakeSealer(),
                                  test::kNow);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    const Pattern& p = loaded->pattern;
    EXPECT_TRUE(loaded->olderLayout);
    EXPECT_EQ(p.statusLine, "");

    // Sources get the hidden defaults: no login, no encryption, mode 1.
    ASSERT_EQ(p.sources.size(), 2u);
    SourceItemRow photos, diary;
    photos.path = "/home/hanako/写真/";
    diary.checked = false;
    diary.path = "/home/hanako/日記.txt";
    EXPECT_EQ(p.sources[0], photos);
    EXPECT_EQ(p.sources[1], diary);

    // Every destination is a row; "<Network>" (password, user, log-off, log-in) is the last
    // one's login, its plain password taken as it is.
    ASSERT_EQ(p.destinations.size(), 2u);
    DestinationRow usb1;
    usb1.path = "/mnt/usb1";
    EXPECT_EQ(p.destinations[0], usb1);
    EXPECT_EQ(p.destinations[1],
              (DestinationRow{"/mnt/usb2", true, true, "hanako", "古いパスワード"}));

    const PatternOptionValues& o = p.options;
    EXPECT_TRUE(o.subfolders);
    EXPECT_EQ(o.compareRule, 3);
    EXPECT_TRUE(o.clearArchiveBit);  // no line for it: kept from before the read
    EXPECT_EQ(o.moveFolder, "");     // "None"
    EXPECT_EQ(o.nameCase, 2);
    EXPECT_EQ(o.generationCount, 5);  // "None"
    EXPECT_EQ(o.exclusions, (std::vector<ExclusionRow>{{true, "/home/hanako/写真/tmp/"}}));
    EXPECT_EQ(o.toleranceUnits, 1);  // "None"
    EXPECT_EQ(o.exclusionDate, (LocalDateTime{2005, 7, 1}));
    EXPECT_EQ(o.dateDirection, 1);
}

}  // namespace
}  // namespace hx::common
