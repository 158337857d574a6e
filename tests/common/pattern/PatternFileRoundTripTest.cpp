/*
 * Checks that saving a Pattern and loading it back give the same pattern. The full fixture must
 * load as FullPattern and be rewritten byte for byte. Small and default patterns must survive a
 * round trip, and certain lines must sit at fixed positions. SavePatternFile returns the encoding
 * it chose: Cp932 when every character fits, otherwise UTF-8 with a byte order mark. The loader
 * reports the encoding it found and an option signature. That signature must equal
 * BuildOptionSignature of the loaded options.
 */
#include <gtest/gtest.h>

#include "common/pattern/OptionLines.h"
#include "common/pattern/PatternChangeTracker.h"
#include "common/pattern/PatternFileFormat.h"
#include "common/pattern/PatternFileWriter.h"
#include "tests/common/pattern/PatternTestSupport.h"
#include "tests/support/TempDir.h"

namespace hx::common {
namespace {

using test::FakeSealer;
using test::FixturePath;

TEST(PatternFileRoundTrip, FullFixtureReadsAsThePatternAndIsWrittenBackByteForByte) {
    auto loaded = test::LoadWithFakeSealer(FixturePath("full.hxp"));
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_EQ(loaded->pattern, test::FullPattern());
    EXPECT_FALSE(loaded->olderLayout);
    EXPECT_TRUE(loaded->unreadableSecrets.empty());
    // What the reader gathered from the lines is what the window builds from the options.
    EXPECT_EQ(loaded->loadedSignature, BuildOptionSignature(loaded->pattern.options));

    test::TempDir dir;
    const std::string copy = dir / "copy.hxp";
    auto saved = SavePatternFile(copy, test::FullPattern(), FakeSealer());
    ASSERT_TRUE(saved.ok()) << saved.error().message;
    // Every character of the full pattern fits in CP932, so the writer chooses Cp932.
    EXPECT_EQ(*saved, platform::TextEncoding::Cp932);
    EXPECT_EQ(test::ReadFile(copy), test::ReadFile(FixturePath("full.hxp")));
}

TEST(PatternFileRoundTrip, SmallPatternsComeBackAsSaved) {
    Pattern defaults;
    defaults.options = ResetPatternOptions(test::kToday);
    Pattern noDestination = test::FullPattern();
    noDestination.destinations.clear();
    Pattern emptyLists = test::FullPattern();
    emptyLists.sources.clear();
    emptyLists.destinations.clear();
    emptyLists.statusLine.clear();
    Pattern noneLike = defaults;  // blanks are stored as "None" and read back empty
    // An empty size limit is stored as "None" and comes back empty, so the comparison still holds.
    noneLike.options.sizeExclusionKb = "";
    noneLike.options.exclusions = {{true, "/x/"}};

    test::TempDir dir;
    // All four patterns use one path, so each save replaces the previous file before it is loaded.
    for (const Pattern* pattern : {&defaults, &noDestination, &emptyLists, &noneLike}) {
        const std::string path = dir / "p.hxp";
        ASSERT_TRUE(SavePatternFile(path, *pattern, FakeSealer()).ok());
        auto loaded = test::LoadWithFakeSealer(path);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        EXPECT_EQ(loaded->pattern, *pattern);
        EXPECT_EQ(loaded->loadedSignature, BuildOptionSignature(pattern->options));
    }
}

TEST(PatternFileRoundTrip, WithoutDestinationTheOptionsFollowTheDestinationMarker) {
    Pattern pattern = test::FullPattern();
    pattern.destinations.clear();
    test::TempDir dir;
    ASSERT_TRUE(SavePatternFile(dir / "p.hxp", pattern, FakeSealer()).ok());
    const std::string bytes = test::ReadFile(dir / "p.hxp");
    // With no destinations, no lines sit between the destination marker and the option marker.
    EXPECT_NE(bytes.find("**CopyAfter** Ver.2\r\n**CopyOption**\r\n<Backup>\r\n"),
              std::string::npos);
}

TEST(PatternFileRoundTrip, FourteenthLineAfterTheOptionMarkerIsKeepSourceTree) {
    for (bool keepTree : {true, false}) {
        Pattern pattern;
        pattern.options.keepTree = keepTree;
        // The neighbouring options are set opposite to keepTree, so a value written one line off
        // would show up at offset 14 as the wrong word.
        pattern.options.emptyFolders = !keepTree;  // its neighbours say the opposite
        pattern.options.moveOrphans = !keepTree;
        test::TempDir dir;
        ASSERT_TRUE(SavePatternFile(dir / "p.hxp", pattern, FakeSealer()).ok());
        auto text = platform::ReadTextFile(dir / "p.hxp");
        ASSERT_TRUE(text.ok());
        const auto& lines = text->lines;
        const auto marker = std::find(lines.begin(), lines.end(), kOptionBlockMarker);
        // ASSERT_LT guards the dereference of marker + 14 when the file is shorter than expected.
        ASSERT_LT(marker + 14, lines.end());
        EXPECT_EQ(*(marker + 14), keepTree ? "True" : "False");
    }
}

TEST(PatternFileRoundTrip, PathOutsideCp932IsWrittenAsUtf8AndSurvives) {
    Pattern pattern = test::FullPattern();
    pattern.sources[0].path = "/home/zoë/café/Ünïcode😀/";
    pattern.options.exclusions.push_back({true, "/home/zoë/ĉ/"});
    test::TempDir dir;
    auto saved = SavePatternFile(dir / "p.hxp", pattern, FakeSealer());
    ASSERT_TRUE(saved.ok());
    // These characters do not fit in CP932, so the writer switches to UTF-8 and starts the file
    // with the three-byte byte order mark.
    EXPECT_EQ(*saved, platform::TextEncoding::Utf8Bom);
    EXPECT_EQ(test::ReadFile(dir / "p.hxp").substr(0, 3), "\xEF\xBB\xBF");

    auto loaded = test::LoadWithFakeSealer(dir / "p.hxp");
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_EQ(loaded->encoding, platform::TextEncoding::Utf8Bom);
    EXPECT_EQ(loaded->pattern, pattern);
}

TEST(PatternFileRoundTrip, DateIsWrittenWithoutItsTimeOfDay) {
    Pattern pattern;
    pattern.options.exclusionDate = {2010, 12, 31, 18, 30, 5};
    test::TempDir dir;
    ASSERT_TRUE(SavePatternFile(dir / "p.hxp", pattern, FakeSealer()).ok());
    auto loaded = test::LoadWithFakeSealer(dir / "p.hxp");
    ASSERT_TRUE(loaded.ok());
    // Only the date survives the round trip; the 18:30:05 time of day is not written.
    EXPECT_EQ(loaded->pattern.options.exclusionDate, (LocalDateTime{2010, 12, 31}));
}

}  // namespace
}  // namespace hx::common
