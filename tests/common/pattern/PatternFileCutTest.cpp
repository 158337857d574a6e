// Older pattern files had fewer option lines: a file that ends anywhere inside its options is
// read up to its end, and only a file that lost a marker on the way is refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/pattern/PatternFileWriter.h"
#include "platform/TextFile.h"
#include "tests/common/pattern/PatternTestSupport.h"
#include "tests/support/TempDir.h"

namespace hx::common {
namespace {

using Lines = std::vector<std::string>;

Lines SavedLines(const std::string& path, const Pattern& pattern) {
    EXPECT_TRUE(SavePatternFile(path, pattern, test::FakeSealer()).ok());
    auto text = platform::ReadTextFile(path);
    EXPECT_TRUE(text.ok());
    return text.ok() ? text->lines : Lines{};
}

bool EndsAGroup(const std::string& line) {
    for (const char* marker :
         {"<FileName>", "<FileSedai>", "<FileExc>", "<Sonota>", "<Jyogai2>", "<End>"}) {
        if (line == marker) return true;
    }
    return false;
}

TEST(PatternFileCut, AFileCutAtAnyOptionLineKeepsWhatItHeldAndStartValuesAfterIt) {
    test::TempDir dir;
    const Pattern full = test::FullPattern();
    // The starting values of a read; with the same exclusion rows the two files match line for
    // line, so the lines of each are at the same places.
    PatternOptionValues start = ResetPatternOptions(test::kToday);
    start.exclusions = full.options.exclusions;
    Pattern fresh = full;
    fresh.options = start;
    const Lines fullLines = SavedLines(dir / "full.hxp", full);
    const Lines freshLines = SavedLines(dir / "fresh.hxp", fresh);
    ASSERT_EQ(fullLines.size(), freshLines.size());
    const std::size_t options =
        std::find(fullLines.begin(), fullLines.end(), "**CopyOption**") - fullLines.begin() + 1;
    ASSERT_LT(options, fullLines.size());

    for (std::size_t cut = options; cut < fullLines.size(); ++cut) {
        SCOPED_TRACE("the file ends before line " + std::to_string(cut + 1) + " (" +
                     fullLines[cut] + ")");
        test::WriteLines(dir / "cut.hxp", Lines(fullLines.begin(), fullLines.begin() + cut));
        auto loaded = LoadPatternFile(dir / "cut.hxp", start, test::FakeSealer(), test::kNow);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        EXPECT_EQ(loaded->pattern.sources, full.sources);
        EXPECT_EQ(loaded->pattern.destinations, full.destinations);

        // Saved again, the pattern has every line the cut file held, and the groups after the
        // one it ends in as a read's starting values make them.
        const Lines again = SavedLines(dir / "again.hxp", loaded->pattern);
        ASSERT_EQ(again.size(), fullLines.size());
        for (std::size_t i = 0; i < cut; ++i)
            EXPECT_EQ(again[i], fullLines[i]) << "line " << i + 1;
        std::size_t next = cut;
        while (next < fullLines.size() && !EndsAGroup(fullLines[next]))
            ++next;
        for (std::size_t i = next; i < fullLines.size(); ++i)
            EXPECT_EQ(again[i], freshLines[i]) << "line " << i + 1;
    }
}

TEST(PatternFileCut, AFileThatEndsAfterLosingAMarkerIsStillRefused) {
    struct Case {
        const char* name;
        std::string lost;  // the marker taken out
        std::size_t keep;  // lines kept after the marker's place
    } cases[] = {
        {"<FileSedai> lost, cut inside <FileExc>", "<FileSedai>", 10},
        {"<Sonota> lost, cut inside <Jyogai2>", "<Sonota>", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = test::FullPatternLines();
        const auto at = std::find(lines.begin(), lines.end(), c.lost);
        ASSERT_NE(at, lines.end());
        const std::size_t place = at - lines.begin();
        lines.erase(at);
        lines.resize(place + c.keep);
        test::TempDir dir;
        test::WriteLines(dir / "bad.hxp", lines);
        auto loaded = test::LoadWithFakeSealer(dir / "bad.hxp");
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().fault, PatternFileFault::Truncated);
        EXPECT_NE(loaded.error().message.find(c.lost), std::string::npos) << loaded.error().message;
    }
}

}  // namespace
}  // namespace hx::common
