// Older pattern files had fewer option lines: a file that ends anywhere inside its options is
// read up to its end, and only a file that lost a marker on the way is refused. A line without
// its line end was cut short, and is no value.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/pattern/OptionLines.h"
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

// Each option line's piece of the signature: what the writer writes for it.
Lines OptionPieces(const PatternOptionValues& values) {
    Lines pieces;
    for (const OptionGroup& group : OptionGroups()) {
        for (const OptionLine& line : group.lines)
            pieces.push_back(SignaturePiece(line, values));
    }
    return pieces;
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

TEST(PatternFileCut, AFileCutAtAnyByteHoldsNoCutValue) {
    test::TempDir dir;
    const std::string bytes = test::ReadFile(test::FixturePath("full.hxp"));
    const Pattern full = test::FullPattern();
    const PatternOptionValues start = ResetPatternOptions(test::kToday);
    const Lines fullPieces = OptionPieces(full.options);
    const Lines startPieces = OptionPieces(start);
    // From the line end of "**CopyOption**" on (a lone CR ends a line too), the header is whole.
    const std::size_t header = bytes.find("**CopyOption**\r\n") + 15;
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        SCOPED_TRACE("cut after byte " + std::to_string(cut));
        const std::string prefix = bytes.substr(0, cut);
        test::WriteFile(dir / "cut.hxp", prefix);
        auto loaded = LoadPatternFile(dir / "cut.hxp", start, test::FakeSealer(), test::kNow);
        EXPECT_EQ(test::ReadFile(dir / "cut.hxp"), prefix);
        if (!loaded.ok()) {
            // Cut inside a character, or before the header is whole.
            EXPECT_TRUE(loaded.error().fault == PatternFileFault::Encoding ||
                        (cut > 0 && cut < header))
                << loaded.error().message;
            continue;
        }
        if (cut == 0) continue;  // an empty file is a new pattern
        ASSERT_GE(cut, header);
        EXPECT_EQ(loaded->pattern.statusLine, full.statusLine);
        EXPECT_EQ(loaded->pattern.sources, full.sources);
        EXPECT_EQ(loaded->pattern.destinations, full.destinations);
        const Lines pieces = OptionPieces(loaded->pattern.options);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(pieces[i] == fullPieces[i] || pieces[i] == startPieces[i])
                << "option line " << i + 1 << " reads " << pieces[i];
        }
    }
}

TEST(PatternFileCut, ALastLineWithoutItsEndIsNoValueAndIsNeverSaved) {
    const Lines full = test::FullPatternLines();
    // "<FileSedai>", then the generations switch, the folder and the count.
    const std::size_t sedai = std::find(full.begin(), full.end(), "<FileSedai>") - full.begin();
    const std::size_t folder = sedai + 2, count = sedai + 3;
    // The same exclusion rows, so the file saved again matches the full one line for line.
    PatternOptionValues start = ResetPatternOptions(test::kToday);
    start.exclusions = test::FullPattern().options.exclusions;
    struct Case {
        const char* what;
        std::size_t lines;  // whole lines kept
        std::string cutLine;
        std::string savedThere;  // what the save writes in the cut line's place
    } cases[] = {
        {"a count of 37 cut after the 3", count, "3", std::to_string(start.generationCount)},
        {"a folder /srv/generations/ cut to /srv/gen", folder, "/srv/gen", "None"},
        {"the end marker without its end", full.size() - 1, "<End>", "<End>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string bytes =
            platform::EncodeTextLines(Lines(full.begin(), full.begin() + c.lines)) + c.cutLine;
        test::WriteFile(dir / "cut.hxp", bytes);
        auto loaded = LoadPatternFile(dir / "cut.hxp", start, test::FakeSealer(), test::kNow);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        const PatternOptionValues& read = loaded->pattern.options;
        EXPECT_EQ(read.generations, true);
        EXPECT_EQ(read.generationFolder, c.lines > folder
                                             ? test::FullPattern().options.generationFolder
                                             : start.generationFolder);
        EXPECT_EQ(read.generationCount, c.lines > count
                                            ? test::FullPattern().options.generationCount
                                            : start.generationCount);
        EXPECT_EQ(test::ReadFile(dir / "cut.hxp"), bytes);

        // The status save after a run writes the start value, never the cut one.
        const Lines saved = SavedLines(dir / "cut.hxp", loaded->pattern);
        ASSERT_EQ(saved.size(), full.size());
        EXPECT_EQ(saved[c.lines], c.savedThere);
        if (c.cutLine == "<End>") {
            EXPECT_EQ(saved, full);
        }
    }
}

TEST(PatternFileCut, AFileCutInsideItsFirstLineIsRefused) {
    test::TempDir dir;
    test::WriteFile(dir / "cut.hxp", "2009/03/14 22:15");
    auto loaded = test::LoadWithFakeSealer(dir / "cut.hxp");
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().fault, PatternFileFault::Truncated);
    EXPECT_EQ(test::ReadFile(dir / "cut.hxp"), "2009/03/14 22:15");
}

}  // namespace
}  // namespace hx::common
