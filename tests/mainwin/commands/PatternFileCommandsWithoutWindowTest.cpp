// The pattern file commands with no window: what they ask, read, write and show, in order.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "mainwin/commands/HistoryMenu.h"
#include "mainwin/commands/PatternFileCommands.h"
#include "tests/mainwin/commands/FakeCommandView.h"

namespace hx::mainwin::commands {
namespace {

using Offer = SaveOfferResult;

// `lines` with "%1" and "%2" standing for `first` and `second`.
QStringList Filled(const QStringList& lines, const QString& first, const QString& second = {}) {
    // The loop variable is a copy, so replace() leaves `lines` as it is. "%1" is replaced before
    // "%2", and a missing second value turns "%2" into nothing. For example, {"title %1"} with
    // first "/t/p.hxp" becomes {"title /t/p.hxp"}.
    QStringList filled;
    for (QString line : lines)
        filled << line.replace("%1", first).replace("%2", second);
    return filled;
}

// The window shows shown.hxp (source "/shown", note "shown") with a change not yet saved.
struct FileFixture {
    // The view is declared first so it exists before the two command objects below take its
    // context and references. Members are built in the order they are declared.
    test::FakeCommandView view;
    // The callback captures `this` and reaches `files`, which is declared later. This works
    // because the callback only runs when a history entry is opened, after construction. `history`
    // must come before `files` because `files` takes it by reference.
    HistoryMenu history{view.Context(), view, view,
                        [this](const QString& path) { return files.OpenHistoryPattern(path); }};
    PatternFileCommands files{view.Context(), view, view, history};

    // ShownName joins PatternFolder and PatternName. With the folder set to view.Path("") and the
    // name "shown", it matches view.Path("shown"). Only other.hxp is registered as readable, so a
    // read of "bad" or of an unregistered name fails in the fake.
    FileFixture() {
        view.state.PatternFolder = view.Path("");
        view.state.PatternName = "shown";
        view.shown.sources.emplace_back().path = "/shown";
        view.shown.options.memo = "shown";
        view.changes.ListsModified = true;
        view.readable[Path("other")].options.memo = "other";
    }
    // For example, Path("p") is view.Path("p.hxp"). Path("") gives view.Path(".hxp").
    QString Path(const char* name) const { return view.Path(std::string(name) + ".hxp"); }
    QString ShownName() const { return view.state.PatternFolder + view.state.PatternName; }
    // The tests expect an empty string here whenever the command should not have added a pattern
    // to the history.
    QString Front() const { return history.Entries()[0]; }
};

// Each case runs on a fresh fixture. The log is compared as a whole, so the expected entries fix
// both which steps run and their order.
TEST(PatternFileCommandsWithoutWindow, ANewPatternIsNamedMadeReadAndReset) {
    const struct {
        const char* what;
        // An empty typed name pushes no answer, so the save dialog behaves as cancelled.
        const char* typed;  // "": cancelled
        Offer offer;
        bool readable;
        bool newPatOpt;
        QStringList log;  // %1 the new file, %2 shown.hxp
        bool named;       // the pattern is the new one afterwards (else still "shown")
    } cases[] = {
        {"cancelled", "", Offer::Unchanged, true, false, {}, false},
        {"made", "p", Offer::Saved, true, false, {"offer", "title %1", "read %1", "options"}, true},
        {"NewPatOpt keeps the options",
         "p",
         Offer::Declined,
         true,
         true,
         {"offer", "title %1", "read %1"},
         true},
        {"the shown one could not be saved", "p", Offer::SaveFailed, true, false, {"offer"}, false},
        {"unreadable: the old name comes back",
         "p",
         Offer::Unchanged,
         false,
         false,
         {"offer", "title %1", "unreadable %1", "title %2"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileFixture f;
        // The NewPatOpt setting is stored before the command runs. When it is true, the log has no
        // "options" step: the shown options are kept for the new pattern.
        ASSERT_TRUE(f.view.store.WriteBool("Settings", "NewPatOpt", c.newPatOpt).ok());
        // *c.typed is the first character, so the test is false only for the empty string.
        if (*c.typed) f.view.dialogs.saveFileAnswers.push_back(f.view.Path(c.typed));
        f.view.offer = c.offer;
        const QString made = f.Path("p");
        // When the new file is not registered as readable, reading it logs "unreadable", and the
        // title goes back to shown.hxp.
        if (c.readable) f.view.readable[made].options.memo = "as read";
        f.files.NewPattern();

        EXPECT_EQ(f.view.log, Filled(c.log, made, f.Path("shown")));
        EXPECT_EQ(f.ShownName(), c.named ? f.view.Path("p") : f.view.Path("shown"));
        // A log longer than one entry means the command got past the save offer, and then the file
        // must be on disk. The SaveFailed case logs only "offer", so no file is made. The
        // unreadable case still made the file before trying to read it.
        EXPECT_EQ(QFileInfo::exists(made), c.log.size() > 1) << "made before it is read";
        EXPECT_EQ(f.Front(), c.log.size() > 1 ? made : QString()) << "history";
        EXPECT_EQ(f.view.state.PatternChosen, c.log.size() > 1);
    }
}

TEST(PatternFileCommandsWithoutWindow, AFileThatCannotBeMadeChangesNothing) {
    FileFixture f;
    // The folder "missing" does not exist, so the new file cannot be created.
    f.view.dialogs.saveFileAnswers.push_back(f.view.Path("missing/p"));
    f.files.NewPattern();
    ASSERT_EQ(f.view.log.size(), 2);
    EXPECT_EQ(f.view.log[0], "offer");
    // ".hxp" is added to the typed path, and the message box text starts with that full path
    // followed by a newline.
    EXPECT_TRUE(f.view.log[1].startsWith("box " + f.view.Path("missing/p.hxp") + "\n"));
    EXPECT_EQ(f.view.dialogs.boxes.at(0).icon, uishared::BoxIcon::Error);
    EXPECT_EQ(f.ShownName(), f.view.Path("shown"));
    EXPECT_FALSE(f.view.state.PatternChosen);
}

// Unlike a new pattern, a successful open logs "options" before "read". The reset comes first and
// the file is read over it. A cancelled dialog logs nothing, not even "pattern page".
TEST(PatternFileCommandsWithoutWindow, AnOpenedPatternIsReadOverResetOptions) {
    const struct {
        const char* what;
        const char* chosen;  // "": cancelled
        Offer offer;
        bool newPatOpt;
        QStringList log;  // %1 the chosen file, %2 shown.hxp
        bool named;
    } cases[] = {
        {"cancelled", "", Offer::Unchanged, false, {}, false},
        {"read",
         "other",
         Offer::Saved,
         false,
         {"pattern page", "offer", "title %1", "options", "read %1"},
         true},
        {"NewPatOpt",
         "other",
         Offer::Unchanged,
         true,
         {"pattern page", "offer", "title %1", "read %1"},
         true},
        {"the shown one could not be saved",
         "other",
         Offer::SaveFailed,
         false,
         {"pattern page", "offer"},
         false},
        {"unreadable: the shown options and marks come back",
         "bad",
         Offer::Declined,
         false,
         {"pattern page", "offer", "title %1", "options", "unreadable %1", "options shown",
          "changes restored", "title %2"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileFixture f;
        ASSERT_TRUE(f.view.store.WriteBool("Settings", "NewPatOpt", c.newPatOpt).ok());
        const QString chosen = f.Path(c.chosen);
        // An answer is queued only for a named case; the empty name leaves the dialog cancelled.
        if (*c.chosen) f.view.dialogs.openFileAnswers.push_back({chosen, f.Path("shown")});
        f.view.offer = c.offer;
        f.files.OpenPattern();

        EXPECT_EQ(f.view.log, Filled(c.log, chosen, f.Path("shown")));
        EXPECT_EQ(f.ShownName(), c.named ? f.view.Path(c.chosen) : f.view.Path("shown"));
        // More than two entries means the command got past "pattern page" and "offer", so the
        // chosen file entered the history.
        EXPECT_EQ(f.Front(), c.log.size() > 2 ? chosen : QString()) << "history";
        // ListsModified is cleared only when the chosen pattern was read. A failed read brings the
        // previous marks back ("changes restored").
        EXPECT_TRUE(f.view.changes.ListsModified || c.named) << "the marks stay unless read";
        // Opened files exist only in the fake's readable map, never on disk.
        EXPECT_FALSE(QFileInfo::exists(chosen)) << "opening makes no file";
    }
}

// None of the three calls logs "options", even though NewPatOpt is never set here. A failed save
// makes the call return false. An unreadable file still returns true.
TEST(PatternFileCommandsWithoutWindow, AHistoryEntryIsReadWithoutAReset) {
    FileFixture f;
    f.view.offer = Offer::SaveFailed;
    EXPECT_FALSE(f.files.OpenHistoryPattern(f.Path("other")));
    EXPECT_EQ(f.view.log, QStringList({"pattern page", "offer"}));

    f.view.log.clear();
    f.view.offer = Offer::Declined;
    EXPECT_TRUE(f.files.OpenHistoryPattern(f.Path("bad")));
    EXPECT_EQ(f.view.log, QStringList({"pattern page", "offer", "title " + f.Path("bad"),
                                       "unreadable " + f.Path("bad"), "title " + f.Path("shown")}));
    EXPECT_EQ(f.ShownName(), f.view.Path("shown"));

    f.view.log.clear();
    EXPECT_TRUE(f.files.OpenHistoryPattern(f.Path("other")));
    EXPECT_EQ(f.view.log, QStringList({"pattern page", "offer", "title " + f.Path("other"),
                                       "read " + f.Path("other")}));
    EXPECT_EQ(f.ShownName(), f.view.Path("other"));
    EXPECT_TRUE(f.view.state.PatternChosen);
    // OpenHistoryPattern itself leaves the history as it is.
    EXPECT_EQ(f.Front(), QString()) << "the history menu moves its own entry";
}

TEST(PatternFileCommandsWithoutWindow, SavingWritesTheShownPatternToItsFile) {
    const struct {
        const char* what;
        bool saveAs;
        const char* name;   // the shown pattern's name before
        const char* typed;  // in the save dialog; "": cancelled
        bool writable;
        QStringList log;  // %1 the file written
        const char* file;
    } cases[] = {
        {"save", false, "shown", "", true, {"write %1", "saved"}, "shown"},
        {"save, write failed", false, "shown", "", false, {"write failed %1"}, "shown"},
        {"save without a name asks", false, "", "s", true, {"title %1", "write %1", "saved"}, "s"},
        {"save without a name, cancelled", false, "", "", true, {}, ""},
        {"save as", true, "shown", "s.hxp", true, {"title %1", "write %1", "saved"}, "s"},
        {"save as, cancelled", true, "shown", "", true, {}, "shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileFixture f;
        // An empty name makes Save ask for a file, just as SaveAs does.
        f.view.state.PatternName = c.name;
        // When the view is not writable, the write is logged as "write failed" and "saved" never
        // appears.
        f.view.writable = c.writable;
        if (*c.typed) f.view.dialogs.saveFileAnswers.push_back(f.view.Path(c.typed));
        if (c.saveAs) {
            f.files.SaveAs();
        } else {
            f.files.Save();
        }

        // For the cancelled nameless case this is Path(""). The expected log is empty, so nothing
        // in it uses this value.
        const QString file = f.Path(c.file);
        EXPECT_EQ(f.view.log, Filled(c.log, file));
        // A typed "s.hxp" and a typed "s" both end as the name "s": the extension is not doubled.
        EXPECT_EQ(f.view.state.PatternName, c.file);
        // The written pattern is compared only when a write was logged and succeeded.
        if (c.writable && !c.log.isEmpty()) {
            EXPECT_EQ(f.view.written.at(file), f.view.shown);
        }
        // The dialog is counted as requested even when it is cancelled.
        const bool asks = c.saveAs || !*c.name;
        EXPECT_EQ(f.view.dialogs.fileRequests.size(), asks ? 1u : 0u);
        EXPECT_EQ(f.Front(), QString()) << "saving leaves the history";
    }
}

}  // namespace
}  // namespace hx::mainwin::commands
