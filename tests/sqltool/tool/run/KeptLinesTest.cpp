/*
 * Tests KeptLines, which keeps the newest output lines within a line count and a character bound
 * and counts the lines it drops. Add returns how many old lines it dropped and how many of the new
 * ones it kept. Shown puts a note with the number of left-out lines before the kept ones when any
 * were dropped. Clear empties the lines and their character count.
 */
#include "sqltool/run/KeptLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace hx::sqltool {
namespace {

QStringList Numbered(int from, int to) {
    QStringList lines;
    for (int i = from; i < to; ++i)
        lines.push_back(QStringLiteral("line %1").arg(i, 4, 10, QLatin1Char('0')));
    return lines;
}

TEST(KeptLinesTest, OnlyTheLastLinesWithinTheBoundsAreKeptAndTheRestCounted) {
    struct Step {
        QStringList add;
        qsizetype droppedOld;
        qsizetype keptNew;
    };
    struct Case {
        const char* what;
        qsizetype maxLines;
        qsizetype maxChars;
        std::vector<Step> steps;
        QStringList shown;
    };
    const QString huge(50, QLatin1Char('h'));
    // Traced for the batches with a bound of 10: 7 kept, then 14 held drops 4 old, then 11 new
    // keep their last 10 and drop the 10 old, so 4 + 10 + 1 = 15 are left out.
    const Case cases[] = {
        {"within the bounds", 5, 1000, {{Numbered(0, 3), 0, 3}}, Numbered(0, 3)},
        {"many lines beyond the count, added in batches",
         10,
         1000,
         {{Numbered(0, 7), 0, 7}, {Numbered(7, 14), 4, 7}, {Numbered(14, 25), 10, 10}},
         QStringList{LeftOutLinesNote(15)} + Numbered(15, 25)},
        // Each numbered line has 9 characters: 3 of them fit in 30.
        {"lines beyond the size",
         100,
         30,
         {{Numbered(0, 5), 0, 3}},
         QStringList{LeftOutLinesNote(2)} + Numbered(2, 5)},
        {"a line longer than the size alone is still kept",
         100,
         30,
         {{Numbered(0, 2), 0, 2}, {{huge}, 2, 1}},
         QStringList{LeftOutLinesNote(2), huge}},
        {"an empty addition", 5, 1000, {{{}, 0, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeptLines kept(c.maxLines, c.maxChars);
        for (const Step& step : c.steps) {
            const KeptChange change = kept.Add(step.add);
            EXPECT_EQ(change.droppedOld, step.droppedOld);
            EXPECT_EQ(change.keptNew, step.keptNew);
            EXPECT_LE(kept.Count(), c.maxLines);
        }
        EXPECT_EQ(kept.Shown(), c.shown);
    }
}

// A million lines in reads of a thousand: what is held never grows past the bounds.
TEST(KeptLinesTest, AnEndlessOutputStaysWithinTheBounds) {
    KeptLines kept;
    // 1000 batches of 1000 lines of 80 characters, a million lines in all. Both bounds hold after
    // every Add.
    const QStringList batch(1000, QString(80, QLatin1Char('x')));
    for (int i = 0; i < 1000; ++i) {
        kept.Add(batch);
        ASSERT_LE(kept.Count(), kKeptLineCount);
        ASSERT_LE(kept.Characters(), kKeptCharacters);
    }
    // Every line is either kept or counted, and the note gives the left-out count.
    EXPECT_EQ(kept.LeftOut() + kept.Count(), 1000000);
    const QStringList shown = kept.Shown();
    EXPECT_EQ(shown.front(), LeftOutLinesNote(kept.LeftOut()));
    EXPECT_EQ(shown.size(), kept.Count() + 1);

    kept.Clear();
    EXPECT_TRUE(kept.Shown().isEmpty());
    EXPECT_EQ(kept.Characters(), 0);
}

}  // namespace
}  // namespace hx::sqltool
