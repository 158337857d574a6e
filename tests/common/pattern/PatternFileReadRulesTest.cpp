/*
 * Tests how the pattern reader turns individual line values into a Pattern. LoadChanged copies the
 * full fixture's lines and overwrites the line at a given offset below each named marker. It then
 * writes the result to a temporary folder and loads it through the fake sealer. RuleCase tables
 * pair such changes with a check on the loaded pattern. Further tests cover surplus, missing and
 * empty lines, and how the starting options from OptionsBeforeLoad survive a short group or an
 * empty file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/common/pattern/PatternTestSupport.h"
#include "tests/support/TempDir.h"

namespace hx::common {
namespace {

// One replacement: the line offset lines below the first occurrence of marker is overwritten with
// text.
struct LineChange {
    std::string marker;  // a line of the full fixture
    int offset;          // lines below it
    std::string text;
};

// The full fixture with some lines replaced, read back.
PatternResult<LoadedPattern> LoadChanged(const std::vector<LineChange>& changes) {
    // Changes apply in order to the same copy, so two changes under one marker can set two
    // different lines of one group.
    std::vector<std::string> lines = test::FullPatternLines();
    for (const LineChange& change : changes) {
        const auto at = std::find(lines.begin(), lines.end(), change.marker);
        // A marker missing from the fixture is reported with its text so the broken case can be
        // identified.
        EXPECT_NE(at, lines.end()) << change.marker;
        *(at + change.offset) = change.text;
    }
    // The TempDir lives until the function returns, and the load has finished by then.
    test::TempDir dir;
    test::WriteLines(dir / "p.hxp", lines);
    return test::LoadWithFakeSealer(dir / "p.hxp");
}

struct RuleCase {
    const char* name;
    std::vector<LineChange> changes;
    std::function<void(const Pattern&)> check;
};

// The subfolders value is two lines below "**CopyOption**", because the marker is followed first
// by "<Backup>".
const LineChange SubfoldersLine(std::string text) {
    return {"**CopyOption**", 2, std::move(text)};
}

// A flag reads as on only for the exact text True. Here "true", "TRUE", "1", a leading space and
// an empty line all read as off. The same rule is checked for source marks, login flags, exclusion
// marks and destination login flags.
TEST(PatternFileReadRules, OnlyTheExactWordTrueMeansOn) {
    const RuleCase cases[] = {
        {"True",
         {SubfoldersLine("True")},
         [](const Pattern& p) { EXPECT_TRUE(p.options.subfolders); }},
        {"true",
         {SubfoldersLine("true")},
         [](const Pattern& p) { EXPECT_FALSE(p.options.subfolders); }},
        {"TRUE",
         {SubfoldersLine("TRUE")},
         [](const Pattern& p) { EXPECT_FALSE(p.options.subfolders); }},
        {"1", {SubfoldersLine("1")}, [](const Pattern& p) { EXPECT_FALSE(p.options.subfolders); }},
        {"blank",
         {SubfoldersLine(" True")},
         [](const Pattern& p) { EXPECT_FALSE(p.options.subfolders); }},
        {"empty",
         {SubfoldersLine("")},
         [](const Pattern& p) { EXPECT_FALSE(p.options.subfolders); }},
        {"source mark",
         {{"**CopyBefore** Ver.2", 10, "True"}},
         [](const Pattern& p) { EXPECT_TRUE(p.sources[1].checked); }},
        {"source mark other",
         {{"**CopyBefore** Ver.2", 1, "yes"}},
         [](const Pattern& p) { EXPECT_FALSE(p.sources[0].checked); }},
        {"source login flag",
         {{"**CopyBefore** Ver.2", 3, "true"}},
         [](const Pattern& p) { EXPECT_FALSE(p.sources[0].SrcNetLogin); }},
        {"exclusion mark",
         {{"<FileExc>", 3, "TRUE"}},
         [](const Pattern& p) { EXPECT_FALSE(p.options.exclusions[0].checked); }},
        {"destination login flag",
         {{"**CopyAfter** Ver.2", 2, "False"}},
         [](const Pattern& p) { EXPECT_FALSE(p.destinations[0].DestNetLogin); }},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = LoadChanged(c.changes);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        c.check(loaded->pattern);
    }
}

// Out-of-range numbers are clamped and unreadable values fall back. Generations "1500" becomes
// 999, "0" becomes 1, and "None" gives 5. A delay of 5000 becomes 1000 and "abc" gives 0. A
// tolerance of "12" becomes 9, while "None" or "x" give 1. A non-date or an impossible day such as
// 2009/02/30 falls back to kNow.
TEST(PatternFileReadRules, RadioButtonsAndNumbersAndTexts) {
    const RuleCase cases[] = {
        {"later button of a group wins",
         {{"**CopyOption**", 5, "True"}, {"**CopyOption**", 8, "True"}},
         [](const Pattern& p) { EXPECT_EQ(p.options.compareRule, 4); }},
        {"no button on",
         {{"**CopyOption**", 8, "False"}},
         [](const Pattern& p) {
             // With no button of the compare group set, compareRule reads as 0 and CompareMode()
             // maps that to 2.
             EXPECT_EQ(p.options.compareRule, 0);
             EXPECT_EQ(p.options.CompareMode(), 2);
         }},
        {"generations None",
         {{"<FileSedai>", 3, "None"}},
         [](const Pattern& p) { EXPECT_EQ(p.options.generationCount, 5); }},
        {"generations above the range",
         {{"<FileSedai>", 3, "1500"}},
         [](const Pattern& p) { EXPECT_EQ(p.options.generationCount, 999); }},
        {"generations below the range",
         {{"<FileSedai>", 3, "0"}},
         [](const Pattern& p) { EXPECT_EQ(p.options.generationCount, 1); }},
        {"delay not a number",
         {{"<Sonota>", 1, "abc"}},
         [](const Pattern& p) { EXPECT_EQ(p.options.pauseMs, 0); }},
        {"delay above the range",
         {{"<Sonota>", 1, "5000"}},
         [](const Pattern& p) { EXPECT_EQ(p.options.pauseMs, 1000); }},
        {"tolerance None",
         {{"<Sonota>", 6, "None"}},
         [](const Pattern& p) { EXPECT_EQ(p.options.toleranceUnits, 1); }},
        {"tolerance not a number",
         {{"<Sonota>", 6, "x"}},
         [](const Pattern& p) { EXPECT_EQ(p.options.toleranceUnits, 1); }},
        {"tolerance above the range",
         {{"<Sonota>", 6, "12"}},
         [](const Pattern& p) { EXPECT_EQ(p.options.toleranceUnits, 9); }},
        {"encryption mode not a number",
         {{"**CopyBefore** Ver.2", 8, "abc"}},
         [](const Pattern& p) { EXPECT_EQ(p.sources[0].cryptMode, 1); }},
        {"date not a date",
         {{"<Jyogai2>", 2, "来年"}},
         [](const Pattern& p) { EXPECT_EQ(p.options.exclusionDate, test::kNow); }},
        {"day that does not exist",
         {{"<Jyogai2>", 2, "2009/02/30"}},
         [](const Pattern& p) { EXPECT_EQ(p.options.exclusionDate, test::kNow); }},
        {"date with a time",
         {{"<Jyogai2>", 2, "2009/3/4 5:06:07"}},
         [](const Pattern& p) {
             // A time of day on the date line is kept in full, not dropped.
             EXPECT_EQ(p.options.exclusionDate, (LocalDateTime{2009, 3, 4, 5, 6, 7}));
         }},
        {"edit None",
         {{"<Sonota>", 3, "None"}},
         [](const Pattern& p) { EXPECT_EQ(p.options.volumeLabel, ""); }},
        {"edit kept untrimmed",
         {{"<Sonota>", 4, " メモ "}},
         [](const Pattern& p) { EXPECT_EQ(p.options.memo, " メモ "); }},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = LoadChanged(c.changes);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        c.check(loaded->pattern);
    }
}

TEST(PatternFileReadRules, GroupLengthsAndEmptyLines) {
    std::vector<std::string> lines = test::FullPatternLines();
    // Inserts before the line offset below the marker's first occurrence, so offset 0 puts the new
    // lines directly above the marker.
    auto insertBefore = [&](const std::string& marker, int offset, std::vector<std::string> add) {
        const auto at = std::find(lines.begin(), lines.end(), marker) + offset;
        lines.insert(at, add.begin(), add.end());
    };
    // Two surplus lines in "<Backup>", an empty line after the delay value, text after "<End>".
    insertBefore("<FileName>", 0, {"True", "False"});
    insertBefore("<Sonota>", 2, {""});
    lines.push_back("anything");
    test::TempDir dir;
    test::WriteLines(dir / "p.hxp", lines);
    auto loaded = test::LoadWithFakeSealer(dir / "p.hxp");
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;

    Pattern expected = test::FullPattern();
    // The value before the empty line is not applied and ends its group: the rest of
    // "<Sonota>" keeps the values of a new pattern; "<Jyogai2>" is read as usual.
    const PatternOptionValues fresh = ResetPatternOptions(test::kToday);
    expected.options.pauseMs = fresh.pauseMs;
    expected.options.checkVolumeLabel = fresh.checkVolumeLabel;
    expected.options.volumeLabel = fresh.volumeLabel;
    expected.options.memo = fresh.memo;
    expected.options.timeTolerance = fresh.timeTolerance;
    expected.options.toleranceUnits = fresh.toleranceUnits;
    // The two surplus "<Backup>" lines and the text after "<End>" change nothing else: every other
    // field matches the full fixture.
    EXPECT_EQ(loaded->pattern, expected);
}

// Removes the two lines above "<FileName>", so "<Backup>" is short. Fields that lose their line
// keep the values they had before the read.
TEST(PatternFileReadRules, ShortBackupGroupLeavesTheRestAsTheResetLeftThem) {
    std::vector<std::string> lines = test::FullPatternLines();
    const auto fileName = std::find(lines.begin(), lines.end(), "<FileName>");
    // erase over [fileName - 2, fileName) removes exactly the two lines above "<FileName>" and
    // keeps the marker.
    lines.erase(fileName - 2, fileName);  // no archive-bit lines
    test::TempDir dir;
    test::WriteLines(dir / "p.hxp", lines);

    PatternOptionValues shown;
    shown.compareRule = 5;
    shown.clearArchiveBit = true;
    // With the second argument false, the shown compareRule 5 survives into the starting options.
    // The file's group then sets it to 4, while clearArchiveBit, which has no line, stays true.
    PatternOptionValues start = OptionsBeforeLoad(shown, false, test::kToday);
    EXPECT_EQ(start.compareRule, 5);
    auto loaded = LoadPatternFile(dir / "p.hxp", start, test::FakeSealer(), test::kNow);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_EQ(loaded->pattern.options.compareRule, 4);  // the fourth button's "True" took the group
    EXPECT_TRUE(loaded->pattern.options.clearArchiveBit);
}

TEST(PatternFileReadRules, EmptyFileIsAnEmptyPatternWithTheStartingOptions) {
    test::TempDir dir;
    test::WriteFile(dir / "new.hxp", "");
    PatternOptionValues shown = test::FullPattern().options;
    // An empty file adds no sources or destinations and leaves the starting options as they are;
    // here those equal the shown options.
    PatternOptionValues start = OptionsBeforeLoad(shown, true, test::kToday);  // `NewPatOpt` on
    auto loaded = LoadPatternFile(dir / "new.hxp", start, test::FakeSealer(), test::kNow);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_TRUE(loaded->pattern.sources.empty());
    EXPECT_TRUE(loaded->pattern.destinations.empty());
    EXPECT_EQ(loaded->pattern.options, shown);
}

}  // namespace
}  // namespace hx::common
