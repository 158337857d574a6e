// The source and destination row commands with no window: what the item editor is given,
// what comes of its answer, and the moves of a row.
#include <gtest/gtest.h>

#include "mainwin/commands/SourceRowCommands.h"
#include "mainwin/itemedit/TFrmItemEdit.h"
#include "tests/mainwin/commands/FakeCommandView.h"

namespace hx::mainwin::commands {
namespace {

// The outcome the fake editor returns for a confirmed OK; the tests treat 0, 1 and 2 as other
// endings, none of which may change a row.
constexpr int kConfirmedOk = 99;

// One fake view serves as the command context and as all three collaborators, so its log records
// every step in the order the commands take them.
struct RowFixture {
    test::FakeCommandView view;
    // The view is declared before the commands so it is fully built when they take references to
    // it.
    SourceRowCommands rows{view.Context(), view, view, view};
    // Opening an editor logs "editor " followed by its caption; these are the entries the tests
    // expect first.
    QString source = "editor " + SourceEditorCaption();
    QString destination = "editor " + DestinationEditorCaption();

    // The user types `path` and `user` into the editor and ends it with `outcome`.
    void Answer(std::string path, std::string user, int outcome) {
        view.editor = [path, user, outcome](engine::BaseRecords& records) {
            records.FileItem.path = path;
            records.FileItem.userName = user;
            return outcome;
        };
    }
};

// Every field gets a value of its own, so the edit test can see that each one the editor does not
// show survives the edit.
common::SourceItemRow Source(std::string path) {
    common::SourceItemRow row;
    row.path = std::move(path);
    row.checked = false;
    row.SrcNetLogin = true;
    row.SrcNetUser = "user";
    row.SrcNetPassword = "secret";
    row.cryptOn = true;
    row.cryptMode = 2;
    row.primaryKey = "KEY";
    return row;
}

TEST(SourceRowCommandsWithoutWindow, AnAddedSourceIsWhatTheEditorConfirmed) {
    RowFixture f;
    f.view.records.CryptItem.on = true;  // left from before: reset for the new row
    f.Answer("/new/", "me", kConfirmedOk);
    f.rows.AddSource();
    // Adding a source opens the editor in state 1 with the encryption settings left from before
    // cleared.
    EXPECT_EQ(f.view.recordsAtEditor.FileItem.editorState, 1);
    EXPECT_FALSE(f.view.recordsAtEditor.CryptItem.on);
    EXPECT_EQ(f.view.log, QStringList({f.source, "add /new/"}));
    ASSERT_EQ(f.view.shown.sources.size(), 1u);
    EXPECT_EQ(f.view.shown.sources[0].SrcNetUser, "me");

    // Any outcome other than a confirmed OK leaves only the editor's own log entry, adds no row
    // and sets the editor state back to 0.
    for (int outcome : {0, 1, 2}) {  // any end but a confirmed OK
        SCOPED_TRACE(outcome);
        f.view.log.clear();
        f.Answer("/other/", "", outcome);
        f.rows.AddSource();
        EXPECT_EQ(f.view.log, QStringList{f.source});
        EXPECT_EQ(f.view.records.FileItem.editorState, 0);
    }
}

TEST(SourceRowCommandsWithoutWindow, AnEditedSourceKeepsWhatTheEditorDoesNotShow) {
    RowFixture f;
    f.view.shown.sources = {Source("/a/"), Source("/b/")};
    f.Answer("/c/", "other", kConfirmedOk);
    f.rows.EditSource();
    // No source is selected yet, so the command returns before opening the editor.
    EXPECT_TRUE(f.view.log.isEmpty()) << "no row selected: no editor";

    f.view.selectedSource = 1;
    // The editor is given row 1 in state 2, with its login, password, encryption mode and key
    // copied into the records.
    f.rows.EditSource();
    const engine::BaseRecords& given = f.view.recordsAtEditor;
    EXPECT_EQ(given.FileItem.path, "/b/");
    EXPECT_EQ(given.FileItem.editorState, 2);
    EXPECT_TRUE(given.FileItem.logIn);
    EXPECT_EQ(given.FileItem.password, "secret");
    EXPECT_TRUE(given.CryptItem.on);
    EXPECT_EQ(given.CryptItem.mode, 2);
    EXPECT_EQ(given.CryptItem.key, "KEY");
    // Only the path and user typed in the editor replace row 1's values; the log shows the
    // replacement at index 1 followed by the lists marked as changed.
    EXPECT_EQ(f.view.log, QStringList({f.source, "replace 1 by /c/", "lists modified"}));
    common::SourceItemRow expected = Source("/c/");
    expected.SrcNetUser = "other";
    // The expected row is the original built from a new path, so its check mark, login, password
    // and encryption settings must all be kept.
    EXPECT_EQ(f.view.shown.sources[1], expected) << "the check mark stays";

    f.view.log.clear();
    // Outcome 0 is not a confirmed OK, so the row keeps the path from the last confirmed edit.
    f.Answer("/d/", "", 0);
    f.rows.EditSource();
    EXPECT_EQ(f.view.log, QStringList{f.source});
    EXPECT_EQ(f.view.shown.sources[1].path, "/c/");
}

// A key and password that did not open show as empty fields: left empty they stay what was
// stored, typed anew they replace it.
TEST(SourceRowCommandsWithoutWindow, AnUnreadableKeyStaysUnlessTypedAnew) {
    // Both secrets are built as stored values that could not be opened, so the editor has no plain
    // text of them to show.
    const common::StoredSecret key = common::StoredSecret::Unreadable("hxprot1:key");
    const common::StoredSecret password = common::StoredSecret::Unreadable("hxprot1:pw");
    // The first case types nothing and must keep the stored secrets; the second types a new key
    // and password, which must replace them.
    const struct {
        const char* typedKey;
        const char* typedPassword;
        common::StoredSecret key, password;
    } cases[] = {
        {"", "", key, password},
        {"0123456789ABCDEF0123456789ABCDEF", "new", "0123456789ABCDEF0123456789ABCDEF", "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typedKey);
        RowFixture f;
        common::SourceItemRow row = Source("/a/");
        row.primaryKey = key;
        row.SrcNetPassword = password;
        f.view.shown.sources = {row};
        f.view.selectedSource = 0;
        // The case is captured by reference; it outlives the fixture, which is rebuilt on each
        // pass of the loop.
        f.view.editor = [&c](engine::BaseRecords& records) {
            records.CryptItem.key = c.typedKey;
            records.FileItem.password = c.typedPassword;
            return kConfirmedOk;
        };
        f.rows.EditSource();
        const engine::BaseRecords& given = f.view.recordsAtEditor;
        // In both cases the editor gets empty fields and a flag that the key could not be read,
        // never the stored value itself.
        EXPECT_EQ(given.CryptItem.key, "");
        EXPECT_TRUE(given.CryptItem.keyUnreadable);
        EXPECT_EQ(given.FileItem.password, "");
        EXPECT_EQ(f.view.shown.sources[0].primaryKey, c.key);
        EXPECT_EQ(f.view.shown.sources[0].SrcNetPassword, c.password);
    }
}

// With no destination yet, choosing one opens the editor in state 3 and, on OK, sets the
// destination, asks for its free space, marks the lists and refreshes the run actions, in that
// order.
TEST(SourceRowCommandsWithoutWindow, TheChosenDestinationIsTheOnlyOneWithItsLogin) {
    RowFixture f;
    f.Answer("/first/", "", kConfirmedOk);
    f.rows.ChooseDestination();
    EXPECT_EQ(f.view.recordsAtEditor.FileItem.editorState, 3) << "a new destination";
    EXPECT_EQ(f.view.log, QStringList({f.destination, "destination /first/", "free space for ",
                                       "lists modified", "run actions"}));

    // Giving the shown destination a login makes the next choice an edit of it, so the editor must
    // receive that login.
    f.view.shown.destinations[0].DestNetLogin = true;
    f.view.shown.destinations[0].DestNetUser = "user";
    f.view.log.clear();
    f.Answer("/second/", "other", kConfirmedOk);
    f.rows.ChooseDestination();
    const engine::BaseRecords& given = f.view.recordsAtEditor;
    // State 4 edits the shown destination: the editor gets its path, its login as the text "True"
    // and its user.
    EXPECT_EQ(given.FileItem.editorState, 4) << "the shown destination edited";
    EXPECT_EQ(given.FileItem.path, "/first/");
    EXPECT_EQ(given.LogonItem.logIn, "True");
    EXPECT_EQ(given.LogonItem.userName, "user");
    // The free space is shown with the new row's login.
    EXPECT_EQ(f.view.log, QStringList({f.destination, "destination /second/",
                                       "free space for other", "lists modified", "run actions"}));
    // The fake editor only writes the file item, so the logon record the command filled in before
    // opening it is still there afterwards.
    EXPECT_EQ(f.view.records.LogonItem.logIn, "True") << "kept through the editor";

    f.view.log.clear();
    // An outcome other than a confirmed OK leaves the destination as the last confirmed choice and
    // logs only the editor.
    f.Answer("/third/", "", 0);
    f.rows.ChooseDestination();
    EXPECT_EQ(f.view.log, QStringList{f.destination});
    EXPECT_EQ(f.view.shown.destinations[0].path, "/second/");
}

// With three rows, a move is made only when a row is selected and its new index stays within 0 to
// 2.
TEST(SourceRowCommandsWithoutWindow, OnlyAMoveWithinTheListIsAChange) {
    const struct {
        int selected;
        int step;
        QStringList log;
    } cases[] = {
        {-1, +1, {}},
        {0, -1, {}},
        {0, +1, {"move 0 by 1", "lists modified"}},
        {2, -1, {"move 2 by -1", "lists modified"}},
        {2, +1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " by " << c.step);
        RowFixture f;
        f.view.sourceRows = 3;
        f.view.selectedSource = c.selected;
        f.rows.MoveSource(c.step);
        EXPECT_EQ(f.view.log, c.log);
    }
}

}  // namespace
}  // namespace hx::mainwin::commands
