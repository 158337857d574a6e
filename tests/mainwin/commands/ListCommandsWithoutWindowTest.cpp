// The list commands on lists with no window at all: what they ask, change and mark.
#include <gtest/gtest.h>

#include <QStringList>

#include "mainwin/commands/CommandView.h"
#include "mainwin/commands/ExclusionListCommands.h"
#include "mainwin/commands/SourceListCommands.h"
#include "tests/uishared/ScriptedDialogs.h"

namespace hx::mainwin::commands {
namespace {

// One object serves all three interfaces the commands take, keeping rows in plain lists and
// counting marks and beeps so every effect can be checked directly.
struct FakeLists : PatternListView, PatternMarks, WindowBoxes {
    QStringList sources;
    // -1 means no row is selected.
    int selectedSource = -1;
    // Only the last sort key asked for is kept.
    int sortedBy = 0;
    QStringList exclusions;
    int selectedExclusion = -1;
    int listMarks = 0;
    int optionMarks = 0;
    int beeps = 0;
    test::ScriptedDialogs dialogs;
    std::optional<QString> browsed;

    int SelectedSource() const override { return selectedSource; }
    void RemoveSource(int index) override { sources.removeAt(index); }
    void ClearSources() override { sources.clear(); }
    void SortSources(int key) override { sortedBy = key; }
    bool HasExclusion(const QString& path) const override { return exclusions.contains(path); }
    void AppendExclusion(const QString& path) override { exclusions << path; }
    // Returns false when no row is selected. Otherwise it removes that row and resets the
    // selection to -1, so a second delete in the same case finds nothing.
    bool RemoveSelectedExclusion() override {
        if (selectedExclusion < 0) return false;
        exclusions.removeAt(std::exchange(selectedExclusion, -1));
        return true;
    }
    void ClearExclusions() override { exclusions.clear(); }
    void MarkListsModified() override { ++listMarks; }
    void MarkOptionsModified() override { ++optionMarks; }
    QWidget* Owner() override { return nullptr; }
    uishared::DialogService& Dialogs() override { return dialogs; }
    void WarnBeep() override { ++beeps; }
    // Ignores the caption and start folder; an unset `browsed` acts as a cancelled dialog.
    std::optional<QString> BrowseFolder(const QString&, const std::optional<QString>&) override {
        return browsed;
    }
};

// The add commands compare paths exactly, case included. From the chosen files "/a", "/A", "/a"
// and "/x", the first two are added. The repeated "/a" and the "/x" already listed each give one
// box and one beep. Three additions give three option marks; the cancelled folder choice adds and
// marks nothing. Exclusions never set the list mark.
TEST(ListCommandsWithoutWindow, ExclusionsAreAddedOnceEachAndExactlyAsNamed) {
    FakeLists lists;
    lists.exclusions = {"/x"};
    ExclusionListCommands commands(lists, lists, lists);
    lists.dialogs.openFileAnswers = {{"/a", "/A", "/a", "/x"}};
    commands.AddFiles();
    lists.browsed = "/folder";
    commands.AddFolder();
    lists.browsed.reset();
    commands.AddFolder();  // cancelled

    EXPECT_EQ(lists.exclusions, QStringList({"/x", "/a", "/A", "/folder"}));
    EXPECT_EQ(lists.optionMarks, 3);
    EXPECT_EQ(lists.beeps, 2);
    ASSERT_EQ(lists.dialogs.boxes.size(), 2u);
    // Each duplicate's box text starts with that duplicate's path.
    EXPECT_TRUE(lists.dialogs.boxes[0].text.startsWith("/a　"));
    EXPECT_TRUE(lists.dialogs.boxes[1].text.startsWith("/x　"));
    EXPECT_EQ(lists.listMarks, 0);
}

// With no row (-1) the deletes remove nothing; with a row each delete removes one entry. "No" to
// both emptying questions keeps the rest, and "Yes" clears both lists. Both mark counters rise
// once per change, giving 0, 1 and 2. In every case exactly two boxes appear, both from the
// emptying questions, so the deletes never ask.
TEST(ListCommandsWithoutWindow, NothingIsDeletedOrMarkedWithoutARowOrAYes) {
    const struct {
        const char* name;
        int selected;
        uishared::BoxButton answer;  // to both emptying questions
        QStringList sourcesAfter;
        QStringList exclusionsAfter;
        int marksEach;
    } cases[] = {
        {"no row selected, No", -1, uishared::BoxButton::No, {"/s1", "/s2"}, {"/e1", "/e2"}, 0},
        {"a row, then No", 0, uishared::BoxButton::No, {"/s2"}, {"/e2"}, 1},
        {"a row, then Yes", 1, uishared::BoxButton::Yes, {}, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLists lists;
        lists.sources = {"/s1", "/s2"};
        lists.exclusions = {"/e1", "/e2"};
        SourceListCommands sources(lists, lists, lists);
        ExclusionListCommands exclusions(lists, lists, lists);
        lists.selectedSource = c.selected;
        lists.selectedExclusion = c.selected;
        sources.DeleteSelected();
        exclusions.Delete();
        // The answers are queued only after the deletes, which shows the deletes take no answer.
        lists.dialogs.answers = {c.answer, c.answer};
        sources.Empty();
        exclusions.Empty();
        EXPECT_EQ(lists.sources, c.sourcesAfter);
        EXPECT_EQ(lists.exclusions, c.exclusionsAfter);
        EXPECT_EQ(lists.listMarks, c.marksEach);
        EXPECT_EQ(lists.optionMarks, c.marksEach);
        EXPECT_EQ(lists.dialogs.boxes.size(), 2u);  // each emptying asks first
        EXPECT_EQ(lists.beeps, 2);
    }
}

}  // namespace
}  // namespace hx::mainwin::commands
