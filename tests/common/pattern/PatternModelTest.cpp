/*
 * Tests the pattern model's plain functions and its change tracker against the fixed clock values
 * kNow and kToday from the test support. The tracker runs in this order: AfterLoad takes a
 * baseline signature and the check-mark strings, OptionChangeCheck or a list-click call follows
 * each edit, and AfterSave moves the baseline. The other tests cover option resets, signature
 * text, adding sources, date formatting and parsing, and creating start-up files in a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include "common/pattern/PatternChangeTracker.h"
#include "common/pattern/PatternDate.h"
#include "common/pattern/ProgramFiles.h"
#include "tests/common/pattern/PatternTestSupport.h"
#include "tests/support/TempDir.h"

namespace hx::common {
namespace {

TEST(PatternModel, ResetsGiveNewPatternValuesAndTheLoadResetKeepsFour) {
    // The options are built from kNow, which is in the afternoon, yet the date comes out at
    // midnight of the same day, so the time part is dropped.
    const PatternOptionValues fresh = ResetPatternOptions(test::kNow);
    EXPECT_EQ(fresh.exclusionDate, test::kToday);  // today at 0:00:00
    EXPECT_EQ(fresh.compareRule, 2);               // by time
    EXPECT_EQ(fresh.nameCase, 1);
    EXPECT_EQ(fresh.generationLimit, 1);
    EXPECT_EQ(fresh.sizeMode, 1);
    EXPECT_EQ(fresh.dateDirection, 1);
    EXPECT_EQ(fresh.generationCount, 5);
    EXPECT_EQ(fresh.toleranceUnits, 3);
    EXPECT_EQ(fresh.sizeExclusionKb, "0");

    PatternOptionValues shown = test::FullPattern().options;
    shown.compareRule = 5;
    // The load reset starts from new-pattern values and carries over only compare rule,
    // archive-bit clearing, generation compression and tolerance units from the shown options.
    // FullPattern's other changed options are dropped.
    const PatternOptionValues forLoad = ResetOptionsForLoad(shown, test::kNow);
    PatternOptionValues expected = fresh;
    expected.compareRule = 5;
    expected.clearArchiveBit = true;
    expected.compressGenerations = true;
    expected.toleranceUnits = 7;
    EXPECT_EQ(forLoad, expected);
    // Compare rule 4, FullPattern's own value, is not carried over and falls back to the new value
    // 2, while 5 above was kept, so the rule is kept only for some values.
    EXPECT_EQ(ResetOptionsForLoad(test::FullPattern().options, test::kNow).compareRule, 2);
}

TEST(PatternModel, OptionChangedAndChangedBackClearsTheFlagButKeepsSaveEnabled) {
    auto loaded = test::LoadWithFakeSealer(test::FixturePath("full.hxp"));
    ASSERT_TRUE(loaded.ok());
    Pattern pattern = loaded->pattern;
    PatternChangeTracker tracker;
    // AfterLoad takes the file's signature as the baseline, and the current signature matches it
    // right after the load.
    tracker.AfterLoad(loaded->loadedSignature, pattern);
    EXPECT_EQ(tracker.CurrentSignature, tracker.LoadedSignature);
    EXPECT_FALSE(tracker.Modified());

    pattern.options.checkVolumeLabel = !pattern.options.checkVolumeLabel;
    // OptionChangeCheck compares a fresh signature of the options with the loaded one, so toggling
    // back to the loaded value clears OptionsModified.
    tracker.OptionChangeCheck(pattern.options);
    EXPECT_TRUE(tracker.OptionsModified);
    EXPECT_TRUE(tracker.saveCommandEnabled);
    pattern.options.checkVolumeLabel = !pattern.options.checkVolumeLabel;
    tracker.OptionChangeCheck(pattern.options);
    EXPECT_FALSE(tracker.OptionsModified);
    // The save command stays enabled once a change was seen, even when the options match the file
    // again.
    EXPECT_TRUE(tracker.saveCommandEnabled);

    // After a save, the saved options become the new baseline and the save command is disabled.
    tracker.AfterSave(pattern.options);
    EXPECT_FALSE(tracker.saveCommandEnabled);
    EXPECT_EQ(tracker.LoadedSignature, BuildOptionSignature(pattern.options));
}

TEST(PatternModel, CheckMarkClicksMarkTheListThatChanged) {
    Pattern pattern = test::FullPattern();
    PatternChangeTracker tracker;
    tracker.AfterLoad(BuildOptionSignature(pattern.options), pattern);
    // Check states are the rows' marks joined as True or False text in row order: sources true,
    // false, true and exclusions true, false.
    EXPECT_EQ(tracker.SourceCheckStates, "TrueFalseTrue");
    EXPECT_EQ(tracker.ExclusionCheckStates, "TrueFalse");

    // The call returns true only when the joined marks differ from the stored string, which it
    // then replaces.
    EXPECT_FALSE(tracker.SourceListClicked(pattern));  // a click that changed no mark
    pattern.sources[1].checked = true;
    EXPECT_TRUE(tracker.SourceListClicked(pattern));
    EXPECT_TRUE(tracker.ListsModified);
    // A source mark is a list change, not an option change, since sources sit outside the options.
    EXPECT_FALSE(tracker.OptionsModified);
    EXPECT_EQ(tracker.SourceCheckStates, "TrueTrueTrue");

    pattern.options.exclusions[0].checked = false;
    // Exclusions live inside the options, so a change to their marks counts as an option change.
    EXPECT_TRUE(tracker.ExclusionListClicked(pattern.options));
    EXPECT_TRUE(tracker.OptionsModified);
}

TEST(PatternModel, SignaturePiecesFollowTheWindowsRules) {
    PatternOptionValues options = ResetPatternOptions(test::kToday);
    const std::string before = BuildOptionSignature(options);
    options.memo = "   ";  // blank counts as "None", as an empty field
    EXPECT_EQ(BuildOptionSignature(options), before);
    options.exclusionDate.hour = 9;  // the time of day shows in the signature
    // The hour is written without a leading zero, while minutes and seconds take two digits.
    EXPECT_NE(BuildOptionSignature(options).find("2024/05/06 9:00:00"), std::string::npos);
}

TEST(PatternModel, AddSourceItemRefusesAPathAlreadyListedInAnyLetterCase) {
    Pattern pattern;
    SourceItemRow row;
    row.path = "/home/Taro/Docs/";
    row.checked = false;
    // The stored row comes out checked whatever the passed row says.
    EXPECT_TRUE(AddSourceItem(pattern, row));
    EXPECT_TRUE(pattern.sources[0].checked);
    row.path = "/home/taro/docs/";
    // Paths compare without regard to letter case, so this path, which differs only in case, is
    // refused and one row remains.
    EXPECT_FALSE(AddSourceItem(pattern, row));
    EXPECT_EQ(pattern.sources.size(), 1u);
    // A source alone does not allow run actions; adding one destination does.
    EXPECT_FALSE(RunActionsAllowed(pattern));
    pattern.destinations.emplace_back().path = "/mnt/b";
    EXPECT_TRUE(RunActionsAllowed(pattern));
}

TEST(PatternModel, DateTexts) {
    // The short date drops the time. The general form drops it only at midnight, and otherwise
    // writes the hour unpadded, as in 5:06:07.
    EXPECT_EQ(FormatShortDate({2009, 3, 4, 5, 6, 7}), "2009/03/04");
    EXPECT_EQ(FormatGeneralDateTime({2009, 3, 4}), "2009/03/04");
    EXPECT_EQ(FormatGeneralDateTime({2009, 3, 4, 5, 6, 7}), "2009/03/04 5:06:07");
    // Month and day parse with or without a leading zero, and seconds may be left out.
    EXPECT_EQ(ParseDateTime("2000/2/29"), (LocalDateTime{2000, 2, 29}));
    EXPECT_EQ(ParseDateTime("2009/03/04 5:06"), (LocalDateTime{2009, 3, 4, 5, 6, 0}));
    // Each of these is refused: empty text, 29 February of the non-leap year 1900, month 13,
    // dashes, a trailing space, hour 24 and trailing characters.
    for (const char* bad : {"", "1900/2/29", "2009/13/01", "2009-03-04", "2009/03/04 ",
                            "2009/3/4 24:00", "2009/3/4x"}) {
        EXPECT_FALSE(ParseDateTime(bad)) << bad;
    }
    const LocalDateTime noon{2021, 7, 15, 12, 0, 0};
    // A noon time survives the round trip through time_t and back unchanged.
    EXPECT_EQ(LocalFromTimeT(ToTimeT(noon)), noon);
}

TEST(PatternModel, StartupFilesAreCreatedEmptyAndExistingOnesKept) {
    test::TempDir dir;
    // The folder is passed with a trailing slash.
    const std::string folder = dir.path() + "/";
    // A Default.hxp that is already present must keep its content.
    test::WriteFile(dir / "Default.hxp", "kept\r\n");
    ASSERT_TRUE(EnsureStartupPatternFiles(folder).ok());
    // hx2000.pat was absent, so it is created empty.
    EXPECT_EQ(test::ReadFile(dir / "hx2000.pat"), "");
    EXPECT_EQ(test::ReadFile(dir / "Default.hxp"), "kept\r\n");
    // A folder that does not exist makes the call fail with ENOENT.
    EXPECT_EQ(EnsureStartupPatternFiles(dir / "missing/").error(), ENOENT);
}

}  // namespace
}  // namespace hx::common
