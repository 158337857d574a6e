#include "sqltool/LogPane.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <vector>

namespace hx::sqltool {
namespace {

// After every addition the pane shows exactly the note and the kept lines, whether it was
// trimmed in place or redrawn.
TEST(LogPaneTest, ThePaneShowsTheNoteAndTheKeptLinesAfterEveryAddition) {
    QPlainTextEdit pane;
    LogPane log(pane, KeptLines(3, 1000));
    const QString note1 = LeftOutLinesNote(1), note2 = LeftOutLinesNote(2);
    struct Step {
        const char* what;
        QStringList add;
        QStringList shown;
    };
    const std::vector<Step> steps = {
        {"within the bound", {"a", "b"}, {"a", "b"}},
        {"the first line let go", {"c", "d"}, {note1, "b", "c", "d"}},
        {"one more let go under the note", {"e"}, {note2, "c", "d", "e"}},
        {"an addition larger than the bound",
         {"f", "g", "h", "i", "j"},
         {LeftOutLinesNote(7), "h", "i", "j"}},
    };
    for (const Step& step : steps) {
        log.Append(step.add);
        EXPECT_EQ(pane.toPlainText(), step.shown.join(QLatin1Char('\n'))) << step.what;
    }

    // Nothing let go is held for an undo either.
    EXPECT_FALSE(pane.document()->isUndoAvailable());

    log.Clear();
    EXPECT_EQ(pane.toPlainText(), QString());
    log.Append(QStringLiteral("new"));
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("new"));
}

TEST(LogPaneTest, TextPutInThePaneByOthersStaysUntilLinesAreLetGo) {
    QPlainTextEdit pane;
    LogPane log(pane, KeptLines(2, 1000));
    pane.setPlainText(QStringLiteral("from before"));
    log.Append({"a", "b"});
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("from before\na\nb"));
    log.Append(QStringLiteral("c"));
    EXPECT_EQ(pane.toPlainText(), LeftOutLinesNote(1) + QStringLiteral("\nb\nc"));
}

}  // namespace
}  // namespace hx::sqltool
